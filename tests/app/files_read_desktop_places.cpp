#include "app/files_read_places.h"

namespace corvane::test {

std::vector<FileReadPlace> desktopPlaces()
{
    return {};
}

}  // namespace corvane::test
