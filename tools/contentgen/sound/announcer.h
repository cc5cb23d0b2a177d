#pragma once
// The announcer's voice: phrases spoken by espeak-ng and processed into a game announcer
// (deeper, compressed, a radio band over a full voice, a little doubling and room).
#include <string>
#include <string_view>

#include "tools/contentgen/sound/dsp.h"

namespace hxd::contentgen {

// espeak-ng's own output for `text` (22050 Hz mono, -1..1); empty when speech is unavailable.
// Each phrase is spoken by a freshly started copy of the library, because the library carries
// state from one utterance to the next that changes the samples of the next one.
dsp::Signal speakRaw(std::string_view text, std::string* error = nullptr);

// The processing chain alone, on any spoken signal.
dsp::Signal announcerVoice(const dsp::Signal& spoken);

// speakRaw followed by announcerVoice; empty when speech is unavailable.
dsp::Signal announce(std::string_view text, std::string* error = nullptr);

}  // namespace hxd::contentgen
