#pragma once
// Recording a demo of the game as it runs. Armed, the recorder waits for a level's first frame
// (from the menu, from the previous level or from a tool that loads a level itself), then keeps
// every frame's TimeFactor, frame rate and input and a state checksum after each frame, until
// the level ends (its last frame included), the player leaves it for the menu, or
// finishDemoRecording is called; then it writes the file. One demo holds one level: to record
// the next one, arm the recorder again (with another file) once the state is `written`.
//
//   armDemoRecording("level3.hxdemo");
//   while (runLoopPass(exitCode)) { ... if (demoRecordingState() == DemoRecordingState::written)
//   ... } finishDemoRecording(why);  // at the end of a run: writes a demo still in progress
#include <filesystem>
#include <string>

namespace hxd {

enum class DemoRecordingState { idle, armed, recording, written, failed };

// Installs the recorder as the loop's demo observer (in place of a demo player). False (with
// the reason) while a demo is being recorded.
bool armDemoRecording(const std::filesystem::path& path, std::string* why = nullptr);
DemoRecordingState demoRecordingState();
// Frames recorded into the current or the last demo.
int demoRecordedFrames();

// Writes a demo in progress and removes the recorder from the loop. False with the reason when
// a demo could not be written (now or when its level ended) or none was begun.
bool finishDemoRecording(std::string& why);

}  // namespace hxd
