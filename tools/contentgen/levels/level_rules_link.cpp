// The lane rules live with the data checker; the generator checks its own maps with the same code.
#include "tools/hxcheck/levels/level_rules.cpp"
