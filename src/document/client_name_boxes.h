#pragma once

namespace corvane {

namespace report {
class Report;
}

// Prints the client's names in the 客户信息 frame of a benefit page whole,
// however long: each name box first takes the free room to its right inside
// the frame; a name still too wide takes a second line (the rows under the
// names move down and the frame grows with them); only a name too long for
// two lines, or one whose word a line holds only in smaller type, gets
// smaller type, down to the smallest type, on as many lines as it then
// needs. A name breaks only between its parts (TextRole::Name). Call it once
// the names are set and the boxes placed.
void FitClientNames(report::Report& page);

}  // namespace corvane
