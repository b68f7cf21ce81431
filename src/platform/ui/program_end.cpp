/*
 * Ends the program through a replaceable handler: EndProgram calls the installed one when set,
 * else exits the event loop with code 0.
 */
#include "platform/ui/program_end.h"

#include <QCoreApplication>

namespace corvane {

namespace {
std::function<void()> g_handler;
}

void EndProgram()
{
    if (g_handler) {
        g_handler();
        return;
    }
    QCoreApplication::exit(0);
}

std::function<void()> setEndProgramHandler(std::function<void()> handler)
{
    std::function<void()> previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}

}  // namespace corvane
