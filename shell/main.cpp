/*
 * Hands the command line to runWithArguments and returns its exit code.
 */
#include "shell/demo_run.h"

int main(int argc, char** argv) { return hxd::runWithArguments(argc, argv); }
