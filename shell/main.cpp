#include "shell/game_shell.h"

int main() { return hxd::runGame(); }
