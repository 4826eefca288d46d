// Moving a program into a real Pico's memory: an XMODEM file transfer after
// "XMODEM RECEIVE", or typing it after "AUTOSAVE" and ending with Ctrl+Z.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// CRC-16/XMODEM (polynomial 0x1021, start 0, no reflection, no final XOR).
uint16_t Crc16Xmodem(const uint8_t* bytes, size_t count);
// The bytes an XMODEM transfer carries: each LF as CR LF and a final CR LF,
// padded with 0x1A to whole 128-byte blocks. byteCount gets the unpadded size.
std::vector<uint8_t> XmodemData(const std::string& text, size_t& byteCount);
// Packet of block n (1-based; its number goes modulo 256): 133 bytes with the
// CRC, 132 with the checksum.
std::vector<uint8_t> XmodemPacket(const std::vector<uint8_t>& data, size_t block, bool crc);

// Both expect the Pico at its prompt and the program as text with LF line
// ends, one byte per character; true on success.
bool XmodemToPico(const std::string& text);
bool AutosaveToPico(const std::string& text);
