// SPDX-License-Identifier: MIT
// The column nearer a point in the gap between two columns.
#include "table/ColumnGap.h"

#include <cmath>

#include "cards/CardGroupView.h"

namespace spider::table {

int nearestColumnInGap(const std::vector<cards::CardGroupView*>& columns, cards::Point stagePoint) {
  if (columns.empty() || columns.front() == nullptr) return -1;
  const cards::CardGroupView& first = *columns.front();
  const cards::Point p = first.parent() ? first.parent()->globalToLocal(stagePoint) : stagePoint;
  const double gap = columns.size() > 1 && columns[1] ? columns[1]->x() - (first.x() + first.maxWidth()) : 0;
  if (gap <= 0) return -1;
  int best = -1;
  double bestDistance = gap;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] == nullptr) continue;
    // The column's own place, whatever cards hang out of it (a dragged run).
    const cards::CardGroupView& c = *columns[i];
    const cards::Rect area{c.x(), c.y(), c.maxWidth(), c.maxHeight()};
    if (p.y < area.y || p.y > area.y + area.height) continue;
    // Only beside the column: a point over it belongs to its own hit test.
    if (p.x >= area.x && p.x <= area.x + area.width) return -1;
    const double distance = p.x < area.x ? area.x - p.x : p.x - (area.x + area.width);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace spider::table
