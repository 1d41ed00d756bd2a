// The level checker: every rule a shipped level must keep, grouped by kind of fault.
#pragma once

#include <string>
#include <vector>

#include "tools/quenlar-levels/LevelSet.h"

struct LevelFault {
    int level = 0;
    std::string message;  // names the cell where there is one
};

struct CheckResult {
    std::string kind;  // the first kind of fault found, empty when all levels pass
    std::vector<LevelFault> faults;
    // Faults of shipped levels known to wait for their redesign: warnings, not faults.
    std::vector<LevelFault> awaiting;
};

// The kinds, in the order they are checked; the first kind with a fault ends the check.
const std::vector<std::string>& checkKinds();

CheckResult checkLevels(const LevelSet& set, const std::vector<int>& levels);
