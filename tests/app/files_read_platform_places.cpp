#include "app/files_read_places.h"

namespace corvane::test {

std::vector<FileReadPlace> platformPlaces()
{
    return {};
}

}  // namespace corvane::test
