#pragma once
// Pictures of sounds for a person to look at: a spectrogram (time across, frequency up to
// 11 kHz, level as colour from -90 dB to 0 dB) above a waveform strip.
#include <filesystem>

#include "tools/contentgen/sound/dsp.h"

namespace hxd::contentgen {

// Writes a PNG `width` pixels wide; the spectrogram is 256 pixels high, the waveform 64.
bool writeSpectrogramPng(const std::filesystem::path& path, const dsp::Signal& signal,
                         int width = 600);

}  // namespace hxd::contentgen
