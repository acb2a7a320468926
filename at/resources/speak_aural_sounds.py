#!/usr/bin/env python3
"""Speaks the module's aural warnings with espeak-ng and writes them as the
WAVE resources the module carries (at/resources/sounds/<NAME>.wav), in the
formats the module's player expects: the ground-proximity messages and the
callouts 8-bit mono at 11025 samples per second (BANK_ANGLE and SS2500 at
22050), the TCAS voices 16-bit mono at 8000. Also the switch click.

The files are kept in the source tree, so the build needs no speech tool; run
this again only to change a phrase:  python3 at/resources/speak_aural_sounds.py
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

VOICE = "en-us"
WORDS_PER_MINUTE = "165"

GPWS = (11025, 8)
GPWS_FAST = (22050, 8)
TCAS = (8000, 16)

# Resource name, format, phrase.
SOUNDS = [
    ("STEST", GPWS, "Glide slope. Pull up."),
    ("BANK_ANGLE", GPWS_FAST, "Bank angle. Bank angle."),
    ("SGLIDESLOPE", GPWS, "Glide slope."),
    ("SDONTSINK", GPWS, "Don't sink."),
    ("STERRAIN", GPWS, "Terrain."),
    ("STOOLOWTERRAIN", GPWS, "Too low. Terrain."),
    ("STOOLOWFLAPS", GPWS, "Too low. Flaps."),
    ("STOOLOWGEAR", GPWS, "Too low. Gear."),
    ("SSINKRATE", GPWS, "Sink rate."),
    ("SSINKRATEPULLUP", GPWS, "Pull up."),
    ("STERRAINPULLUP", GPWS, "Terrain. Pull up."),
    ("SMINIMUMS", GPWS, "Minimums."),
    ("SS10", GPWS, "Ten."),
    ("SS20", GPWS, "Twenty."),
    ("SS30", GPWS, "Thirty."),
    ("SS40", GPWS, "Forty."),
    ("SS50", GPWS, "Fifty."),
    ("SS100", GPWS, "One hundred."),
    ("SS200", GPWS, "Two hundred."),
    ("SS300", GPWS, "Three hundred."),
    ("SS400", GPWS, "Four hundred."),
    ("SS500", GPWS, "Five hundred."),
    ("SS2500", GPWS_FAST, "Twenty five hundred."),
    ("TCAS_AURAL_CLIMB", TCAS, "Climb. Climb."),
    ("TCAS_AURAL_DESCEND", TCAS, "Descend. Descend."),
    ("TCAS_AURAL_CLIMBCROSSINGCLIMB", TCAS, "Climb. Crossing climb."),
    ("TCAS_AURAL_DESCENDCROSSINGDESCEND", TCAS, "Descend. Crossing descend."),
    ("TCAS_AURAL_ADJUSTVERTICALSPEEDADJUST", TCAS, "Adjust vertical speed. Adjust."),
    ("TCAS_AURAL_CLIMBCLIMBNOW", TCAS, "Climb. Climb now."),
    ("TCAS_AURAL_DESCENDDESCENDNOW", TCAS, "Descend. Descend now."),
    ("TCAS_AURAL_INCREASECLIMB", TCAS, "Increase climb."),
    ("TCAS_AURAL_INCREASEDESCENT", TCAS, "Increase descent."),
    ("TCAS_AURAL_MAINTAINVERTICALSPEEDMAINTAIN", TCAS, "Maintain vertical speed. Maintain."),
    ("TCAS_AURAL_MAINTAINVERTICALSPEEDCROSSINGMAINTAIN", TCAS, "Maintain vertical speed. Crossing maintain."),
    ("TCAS_AURAL_MONITORVERTICALSPEED", TCAS, "Monitor vertical speed."),
    ("TCAS_AURAL_CLEAROFCONFLICT", TCAS, "Clear of conflict."),
    ("TCAS_AURAL_TRAFFICTRAFFIC", TCAS, "Traffic. Traffic."),
    ("TCAS_AURAL_TRAFFIC", TCAS, "Traffic."),
    ("TCAS_AURAL_TCASSYSTEMTESTOK", TCAS, "T cas system test OK."),
    ("TCAS_AURAL_TCASSYSTEMTESTFAIL", TCAS, "T cas system test fail."),
]

# Below this (of full scale) a sample counts as silence when the ends are trimmed.
SILENCE = 0.01


def speak(phrase):
    with tempfile.NamedTemporaryFile(suffix=".wav") as out:
        subprocess.run(["espeak-ng", "-v", VOICE, "-s", WORDS_PER_MINUTE, "-w", out.name, phrase], check=True)
        with wave.open(out.name, "rb") as w:
            if w.getnchannels() != 1 or w.getsampwidth() != 2:
                sys.exit("espeak-ng gave an unexpected format")
            rate = w.getframerate()
            frames = w.readframes(w.getnframes())
    samples = [s / 32768.0 for s in struct.unpack("<%dh" % (len(frames) // 2), frames)]
    return rate, samples


def trim(samples):
    loud = [i for i, s in enumerate(samples) if abs(s) > SILENCE]
    if not loud:
        return samples
    return samples[loud[0]:loud[-1] + 1]


def resample(samples, source_rate, target_rate):
    if source_rate == target_rate:
        return samples
    # A box filter as wide as one target sample keeps the fold-over down.
    width = max(1, round(source_rate / target_rate))
    smoothed = []
    total = 0.0
    for i, s in enumerate(samples):
        total += s
        if i >= width:
            total -= samples[i - width]
        smoothed.append(total / min(i + 1, width))
    count = int(len(samples) * target_rate / source_rate)
    result = []
    for n in range(count):
        x = n * source_rate / target_rate
        i = int(x)
        f = x - i
        a = smoothed[min(i, len(smoothed) - 1)]
        b = smoothed[min(i + 1, len(smoothed) - 1)]
        result.append(a + (b - a) * f)
    return result


def encode(samples, bits):
    if bits == 8:
        return bytes(max(0, min(255, round(128 + s * 127))) for s in samples)
    return struct.pack("<%dh" % len(samples), *(max(-32768, min(32767, round(s * 32767))) for s in samples))


def write_wave(path, rate, bits, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(bits // 8)
        w.setframerate(rate)
        w.writeframes(encode(samples, bits))


def click(rate):
    # 15 ms: a decaying 2 kHz burst.
    count = int(rate * 0.015)
    return [0.8 * math.exp(-n / (rate * 0.003)) * math.sin(2 * math.pi * 2000 * n / rate) for n in range(count)]


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, (rate, bits), phrase in SOUNDS:
        source_rate, samples = speak(phrase)
        write_wave(os.path.join(folder, name + ".wav"), rate, bits, resample(trim(samples), source_rate, rate))
    write_wave(os.path.join(folder, "CLICK.wav"), GPWS[0], GPWS[1], click(GPWS[0]))


if __name__ == "__main__":
    main()
