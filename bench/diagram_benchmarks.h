#pragma once
// The diagram of a generated statement of n tables, each joined to the one
// before it (joinsStatement): built through the drawer as a host builds it,
// then painted, hit and dragged in a full-HD view.
//
//   diagram/build/<n>            the boxes placed automatically, their fields
//                                listed, the joins' links made, laid out
//   diagram/paint-recording/<n>  one full frame into the recording painter
//   diagram/paint-cairo/<n>      one full frame into cairo pixels
//   diagram/hit-test/<n>         the pointer moved over a box
//   diagram/drag-step/<n>        one step of a box dragged with its links,
//                                laid out and its dirty region painted

#include <map>
#include <string>

#include "summary.h"

namespace yxbench {

inline constexpr int kDiagramSizes[] = {10, 100, 500};

void registerDiagramBenchmarks();
// The diagram's part of the summary: the frame against its target and the
// cost per box at each size; returns the number of targets missed.
int printDiagramSummary(const std::map<std::string, Result>& results);

} // namespace yxbench
