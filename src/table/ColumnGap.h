// SPDX-License-Identifier: MIT
// A tap or a drop in the narrow gap between two columns (or in the margin beside the
// outer ones) goes to the nearer column: aimed with a mouse, such a point missed both.
#pragma once

#include <vector>

#include "cards/CardGeometry.h"

namespace spider::cards {
class CardGroupView;
}

namespace spider::table {

// The column nearer a stage point that lies in a gap beside it, level with the columns'
// places (position and maximum size); -1 when the point is in no such gap (on a column's
// place, in the header, on the bottom row). The margins at the sides count as wide as the
// gaps between the columns.
int nearestColumnInGap(const std::vector<cards::CardGroupView*>& columns, cards::Point stagePoint);

}  // namespace spider::table
