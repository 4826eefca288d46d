#!/usr/bin/env python3
"""Writes the seeds of fuzz_decoders into tests/fuzz/corpus_decoders: small
tracker modules of each signature family the module check accepts (notes,
effects, a looping sample), a two-track MIDI file and a MIDI file whose
unnamed chunks once hung the MIDI player. The MP3 and FLAC
seeds are the sound test fixtures (tests/sound/fixtures)."""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus_decoders")


def module(signature, channels, title=b"seed"):
    header = title.ljust(20, b"\0")[:20]
    samples = [(400, 64, 0, 0), (300, 48, 100, 200)]  # words, volume, loop start, loop length
    for words, volume, start, length in samples:
        header += b"name".ljust(22, b"\0") + struct.pack(">HBBHH", words, 0, volume, start, length)
    header += (b"\0" * 22 + struct.pack(">HBBHH", 0, 0, 0, 0, 1)) * 29
    orders = bytes([0, 1, 0]).ljust(128, b"\0")
    header += bytes([3, 127]) + orders + signature
    periods = [428, 381, 339, 320, 285, 254, 226, 214]
    effects = [(0x0, 0x37), (0x3, 0x10), (0x4, 0x44), (0xA, 0x02), (0xC, 0x20), (0xE, 0x91), (0xF, 0x05), (0x9, 0x01)]
    patterns = b""
    for pattern in range(2):
        for row in range(64):
            for channel in range(channels):
                if (row + channel) % 4:
                    patterns += b"\0\0\0\0"
                    continue
                period = periods[(row // 4 + channel + pattern) % len(periods)]
                sample = 1 + (row // 4 + channel) % 2
                effect, param = effects[(row // 4 + pattern) % len(effects)]
                if pattern == 1 and row == 60 and channel == 0:
                    effect, param = 0xD, 0x00  # pattern break
                patterns += bytes([(sample & 0x10) | (period >> 8), period & 0xFF, (sample & 0x0F) << 4 | effect, param])
    data = b""
    for words, *_ in samples:
        data += bytes((i * 7) % 256 for i in range(words * 2))
    return header + patterns + data


def midi():
    def track(events):
        body = b"".join(events)
        return b"MTrk" + struct.pack(">I", len(body)) + body

    conductor = track([b"\x00\xFF\x51\x03\x07\xA1\x20", b"\x00\xFF\x58\x04\x04\x02\x18\x08",
                       b"\x00\xFF\x59\x02\x00\x00", b"\x00\xFF\x03\x04seed", b"\x00\xFF\x2F\x00"])
    notes = track([b"\x00\xC0\x00", b"\x00\xB0\x07\x64", b"\x00\xF0\x05\x7E\x7F\x09\x01\xF7",
                   b"\x00\x90\x3C\x64", b"\x10\x40\x50",  # running status
                   b"\x30\xE0\x00\x50", b"\x30\x80\x3C\x40", b"\x00\x40\x00", b"\x00\xFF\x2F\x00"])
    return b"MThd" + struct.pack(">IHHH", 6, 1, 2, 96) + conductor + notes


def main():
    os.makedirs(HERE, exist_ok=True)
    seeds = {
        "mk.mod": module(b"M.K.", 4),
        "flt8.mod": module(b"FLT8", 8),
        "6chn.mod": module(b"6CHN", 6),
        "12ch.mod": module(b"12CH", 12),
        "midi_title.mod": module(b"M.K.", 4, b"MThd\0\0\0\x06\0\0\0\x01\0\x60MTrk"),
        "two_tracks.mid": midi(),
        # Chunks named by bytes that are not characters before the track:
        # the MIDI player's reader looped for ever on these.
        "unnamed_chunks.mid": bytes.fromhex("4d546864000000060001000173600000000000000000"
                                            "fffffff4000000004d54726b00000000"),
    }
    for name, data in seeds.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
