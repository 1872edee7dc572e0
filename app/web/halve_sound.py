#!/usr/bin/env python3
"""halve_sound.py IN OUT: a 16-bit PCM WAV at half its sample rate, for the browser's download.

The game's sounds are generated tones and music at 44.1 kHz; at 22.05 kHz they keep everything
below 11 kHz and take half the bytes. Each output sample is a [1, 2, 1] / 4 average around an even
input sample (a gentle low-pass against aliasing) taken every second sample. Files at 22.05 kHz
or below, or not 16-bit PCM, are copied as they are.
"""
import shutil
import struct
import sys
import wave


def main():
    source, target = sys.argv[1], sys.argv[2]
    with wave.open(source, "rb") as w:
        channels, width, rate, frames = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        if width != 2 or rate <= 22050:
            shutil.copyfile(source, target)
            return
        data = w.readframes(frames)
    samples = struct.unpack("<%dh" % (frames * channels), data)
    out = []
    for frame in range(0, frames, 2):
        for c in range(channels):
            at = lambda f: samples[min(max(f, 0), frames - 1) * channels + c]
            value = (at(frame - 1) + 2 * at(frame) + at(frame + 1) + 2) // 4
            out.append(max(-32768, min(32767, value)))
    with wave.open(target, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate // 2)
        w.writeframes(struct.pack("<%dh" % len(out), *out))


if __name__ == "__main__":
    main()
