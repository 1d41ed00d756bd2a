// The design rules across levels: every level its own drawing, not a copy of another's.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "tools/quenlar-levels/BoardView.h"

// Reports, for the levels in `checked` against every level in `all`: two levels with the same
// playable shape (the cells that are not fixed, moved or mirrored as a whole), two obstacle
// layouts that share more than half of either's obstacle cells (the same kind at the same
// place), and more than a handful of boards with land under nearly every piece.
void checkDesigns(const std::map<int, BoardView>& all, const std::vector<int>& checked,
                  const std::function<void(int level, const std::string& message)>& report);
