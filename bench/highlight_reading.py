#!/usr/bin/python3
"""The highlight's error read from outside, with numpy alone: what a bench kept where
QUILLON_PLAYBACK_RECORD named a folder (spoken_<id>_<percent>.wav and .txt as the file output
recorded them, Local_<id>.wav and .wal, lit_<id>_<percent>.csv of each lit word).

Each lit word's first sound is found in the recording by its own samples, as an ear would. It
is looked for within 150 ms of where its highlight was lit and nearer it than the next word's
(words may open alike), after the word before was heard, and after the last audible 20 ms of
the word before have played (where they play alike: a word's opening may sound like the end
of the one before). First the place where its first 20 ms play most alike (normalised
cross-correlation): of the places within 0.05 of the highest, the nearest to the highlight (a
word said again is another place); then, from 30 ms before that place to 10 ms after it, the
first recorded sample from which a 10 ms window of its opening (beginning in its first 30 ms,
one every 8000th of a second, audible: a root mean square of 100 or more) plays at half its
level or more (the least-squares gain 0.5 to 1.2, the window's first quarter 0.5 or more) and
alike (normalised cross-correlation 0.9 or more, its first quarter too); a window from further
in only where the opening's first window does not play after it sooner than it lies into the
word (the word's own sound plays in order: the voiced end of the word before may be alike a
later pitch period of its opening). Where none does there (sped up, the stretcher may leave
out the first milliseconds), the place is looked for again by the 20 ms after each 10 ms of
the opening. The word is lit at the samples the file output's clock had played by its tick.
transcription/audio/tests/HeardOnsets.cpp reads the same way for the benches.

Usage: highlight_reading.py FOLDER [--words] [--limit MS]
"""
import csv
import os
import re
import sys

import numpy as np

PLACE_MS, BEFORE_MS, AFTER_MS, SEARCH_MS = 20, 30, 10, 150
WINDOW_MS, OPENING_MS = 10, 30
HALF, LOUDER, ALIKE, PLACE_ALIKE, CLOSING_ALIKE = 0.5, 1.2, 0.9, 0.05, 0.85
AUDIBLE = 100  # the least root mean square a listener hears, of 32768


def mulaw_decoded(codes):
    """G.711 mu-law to 16-bit linear."""
    u = ~codes.astype(np.int32) & 0xFF
    sign, exponent, mantissa = u & 0x80, (u >> 4) & 0x07, u & 0x0F
    magnitude = (((mantissa << 3) + 0x84) << exponent) - 0x84
    return np.where(sign != 0, -magnitude, magnitude).astype(np.float64)


def wave(path):
    """(format tag, rate, samples) of a RIFF wave with a plain 44-byte header."""
    data = open(path, "rb").read()
    tag, channels, rate = np.frombuffer(data[20:28], dtype="<u2,<u2,<u4")[0]
    if channels != 1:
        raise SystemExit("%s: not mono" % path)
    body = np.frombuffer(data[44:], dtype=np.uint8)
    if tag == 7:
        return rate, mulaw_decoded(body)
    if tag == 1:
        return rate, np.frombuffer(data[44:44 + (len(data) - 44) // 2 * 2], dtype="<i2").astype(np.float64)
    raise SystemExit("%s: format %d" % (path, tag))


def visible_starts(wal, rate):
    """Each visible record's word and first sample: action 0 or above, and not 1."""
    words = []
    for line in open(wal, encoding="utf-8", errors="replace"):
        fields = line.split()
        if line.startswith("#") or len(fields) < 5:
            continue
        action = int(fields[-1])
        if action >= 0 and action != 1:
            hundredths = int(round(float(fields[2]) * 100))
            words.append((fields[1], hundredths * rate // 100))
    return words


def heard_by(timing, tick):
    """The samples the file output had played by the tick: its last run at or before it."""
    heard = 0
    for t, start, count in timing:
        if t > tick:
            break
        heard = start + count
    return heard


def sliding_energy(y, n):
    c = np.concatenate(([0.0], np.cumsum(y * y)))
    return c[n:] - c[:-n]


def likest_place(recorded, template, lo, hi, centre, with_likeness=False):
    n = len(template)
    hi = min(hi, len(recorded) - n)
    if hi < lo or not template.any():
        return (-1, 0.0) if with_likeness else -1
    segment = recorded[lo:hi + n]
    both = np.correlate(segment, template, "valid")
    heard = sliding_energy(segment, n)
    alike = np.where(heard > 0, both / np.sqrt(np.maximum(heard, 1e-300) * np.dot(template, template)), 0)
    near = lo + np.flatnonzero(alike >= alike.max() - PLACE_ALIKE)
    # A word said again plays alike elsewhere: the place nearest the highlight.
    place = int(near[np.argmin(np.abs(near - centre))])
    return (place, float(alike[place - lo])) if with_likeness else place


def closing_place(recorded, source, before, start, lo, hi, centre, rate):
    """Where the last audible 20 ms of the source before `start` (from `before` on, the word
    before) have played whole, alike (the recorded sample after them), -1 where they do not.
    The word is heard after them, not in them: its opening may sound like their end."""
    ms = lambda n: max(rate * n // 1000, 1)
    # Its sound ends in its last audible millisecond, which the word may follow at once.
    n, step = ms(PLACE_MS), ms(1)
    end = start
    while end - step >= before and np.dot(source[end - step:end], source[end - step:end]) < step * AUDIBLE ** 2:
        end -= step
    # Sped up, the stretcher may leave its last milliseconds out: then the 20 ms before each
    # 10 ms of it.
    for left in range(0, ms(OPENING_MS), n // 2):
        if end - left - n < before:
            break
        place, alike = likest_place(recorded, source[end - left - n:end - left], max(lo, 0), hi, centre, True)
        if alike >= CLOSING_ALIKE:
            return place + n - step
    return -1


def first_heard(recorded, source, start, lo, hi, centre, rate):
    ms = lambda n: max(rate * n // 1000, 1)
    window, head = ms(WINDOW_MS), max(ms(WINDOW_MS) // 4, 1)
    # The windows of the opening a listener can hear.
    energies = sliding_energy(source[start:start + ms(OPENING_MS) + window - 1], window)
    steps = [d for d in range(0, len(energies), max(rate // 8000, 1)) if energies[d] >= window * AUDIBLE ** 2]
    if not steps:
        return -1
    # Where the opening plays most alike, judged by its first 20 ms; sped up, the stretcher may
    # leave those out, so, where none of it is heard near there, by the 20 ms after each 10 ms.
    for skipped in range(0, ms(OPENING_MS), ms(PLACE_MS) // 2):
        place = likest_place(recorded, source[start + skipped:start + skipped + ms(PLACE_MS)], max(lo, 0), hi, centre)
        if place < 0:
            continue
        first, last = max(lo, place - ms(BEFORE_MS), 0), min(place + ms(AFTER_MS), len(recorded) - window)
        if last < first:
            continue
        # The first window is looked for as far on as the opening's windows lie from it.
        reach = min(last + ms(OPENING_MS), len(recorded) - window)
        segment = recorded[first:reach + window]
        heard = sliding_energy(segment, window)
        # Its first quarter alike too: a voiced opening is alike one pitch period on, where only
        # the window's end is the word's.
        heard_head = sliding_energy(segment, head)[:len(heard)]
        plays = []
        for d in steps:
            t = source[start + d:start + d + window]
            energy, head_energy = np.dot(t, t), np.dot(t[:head], t[:head])
            both = np.correlate(segment, t, "valid")
            head_both = np.correlate(segment[:len(segment) - window + head], t[:head], "valid")
            plays.append((head_both >= HALF * head_energy) & (head_both >= ALIKE * np.sqrt(head_energy * heard_head))
                         & (both >= HALF * energy) & (both <= LOUDER * energy)
                         & (both >= ALIKE * np.sqrt(energy * heard)) & (heard >= HALF * HALF * energy))
        plays = np.array(plays)
        for p in range(last - first + 1):
            for k in np.flatnonzero(plays[:, p]):
                # A window from further into the opening is not the word's first sound where the
                # first window plays after it, no further on than it lies into the word: the
                # word's own sound plays in order, so what played there was a sound alike its
                # later part (the voiced end of the word before, at the same pitch).
                if not plays[0, p + 1:p + 1 + steps[k] - steps[0]].any():
                    return first + p
    return -1


def main():
    args = sys.argv[1:]
    each = "--words" in args
    limit = float(args[args.index("--limit") + 1]) if "--limit" in args else 5.0
    folders = [a for a in args if not a.startswith("--") and not re.fullmatch(r"[\d.]+", a)]
    if len(folders) != 1:
        raise SystemExit(__doc__)
    folder = folders[0]
    plays = sorted((m.group(1), int(m.group(2))) for m in
                   (re.fullmatch(r"lit_(\d+)_(\d+)\.csv", n) for n in os.listdir(folder)) if m)
    if not plays:
        raise SystemExit("no lit_<id>_<percent>.csv in " + folder)
    every = True
    for ident, percent in plays:
        rate, source = wave(os.path.join(folder, "Local_%s.wav" % ident))
        played_rate, recorded = wave(os.path.join(folder, "spoken_%s_%d.wav" % (ident, percent)))
        timing = [tuple(int(f) for f in line.split()) for line in open(os.path.join(folder, "spoken_%s_%d.txt" % (ident, percent)))
                  if len(line.split()) == 3 and line.split()[1].isdigit()]
        words = visible_starts(os.path.join(folder, "Local_%s.wal" % ident), rate)
        errors, after, before = [], 0, None
        search = played_rate * SEARCH_MS // 1000
        with open(os.path.join(folder, "lit_%s_%d.csv" % (ident, percent)), newline="", encoding="utf-8") as f:
            lit = list(csv.DictReader(f))
        lit_at = [heard_by(timing, int(row["tick_ms"])) for row in lit]
        for i, row in enumerate(lit):
            number = int(row["word_number"])
            word, start = words[number - 1]
            if word != row["word"]:
                raise SystemExit("lit word %d is %r, the alignment says %r" % (number, row["word"], word))
            heard = lit_at[i]
            lo, hi = max(after, heard - search), heard + search
            # Words may open alike: a place nearer the next word's highlight is that word's.
            if i + 1 < len(lit) and lit_at[i + 1] > heard:
                hi = min(hi, (heard + lit_at[i + 1]) // 2)
            # Not before the word before has played its last sound.
            if before is not None and before < start:
                lo = max(lo, closing_place(recorded, source, before, start, lo, hi, heard, played_rate))
            before = start
            first = first_heard(recorded, source, start, lo, hi, heard, played_rate)
            error = None if first < 0 else (heard - first) * 1000.0 / played_rate
            errors.append((word, error))
            if first >= 0:
                after = first + 1
        measured = [e for _, e in errors if e is not None]
        if each:
            for i, (word, e) in enumerate(errors, 1):
                print("  %3d %-16s %s" % (i, word, "not heard" if e is None else "%+7.2f ms" % e))
        within = sum(abs(e) <= limit for e in measured)
        worst = max((abs(e) for e in measured), default=0.0)
        mean = sum(abs(e) for e in measured) / len(measured) if measured else 0.0
        print("highlight_reading_py %s %.2f %.2f at %d%% (%d lit, %d measured, %d within %g ms; signed %+.2f to %+.2f)" %
              (ident, mean, worst, percent, len(lit), len(measured), within, limit, min(measured, default=0), max(measured, default=0)))
        every = every and len(measured) == len(lit) and within == len(lit)
    return 0 if every else 1


if __name__ == "__main__":
    sys.exit(main())
