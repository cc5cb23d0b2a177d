// hxlaunch: the video-mode dialog that writes the game's setup record and starts the game.
#include "launcher/launcher_app.h"

int main() { return hxd::runLauncher("."); }
