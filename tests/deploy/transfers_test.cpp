// XMODEM and AUTOSAVE against the scripted Pico: packets, CRCs, block
// numbers past 255, NAK storms, the echo of "C", cancel, and typing a
// program after AUTOSAVE.
#include "deploy/transfers.h"

#include "deploy_fixture.h"

namespace {

// Builds numbered PRINT lines with a newline between them but none after the last, so the senders
// have to end the last line themselves. The number in each line lets a test tell how far a
// transfer got.
std::string Lines(int count, int width = 0) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) text += '\n';
    std::string line = "PRINT \"line " + std::to_string(i) + "\"";
    if (width > 0) line += " '" + std::string(width - line.size() - 2, 'x');
    text += line;
  }
  return text;
}

TEST(XmodemPacketsTest, CrcAndChecksumAndBlockNumbers) {
  const std::string digits = "123456789";
  // 0x31C3 is the published check value of this CRC for the digits 1 to 9.
  EXPECT_EQ(Crc16Xmodem(reinterpret_cast<const uint8_t*>(digits.data()), digits.size()), 0x31C3);

  // Receives the length of the text with its closing CR LF, before the filler that completes the
  // last block.
  size_t bytes = 0;
  std::vector<uint8_t> data = XmodemData(std::string(126, 'a'), bytes);
  EXPECT_EQ(bytes, 128u);
  ASSERT_EQ(data.size(), 128u);  // CR LF fill the block: no filler block
  // One character more and the CR LF straddles two blocks: 127 + 2 = 129 bytes, so the LF opens
  // the second block and 0x1A fills the other 127 places.
  data = XmodemData(std::string(127, 'a'), bytes);
  ASSERT_EQ(data.size(), 256u);
  EXPECT_EQ(data[127], '\r');
  EXPECT_EQ(data[128], '\n');
  EXPECT_EQ(data[129], 0x1A);
  EXPECT_EQ(data[255], 0x1A);
  data = XmodemData("", bytes);
  EXPECT_EQ(bytes, 2u);
  EXPECT_EQ(data.size(), 128u);

  // Every block holds the same bytes, so the CRC of the first 128 is also right for block 256.
  std::vector<uint8_t> big(300 * 128, 'z');
  std::vector<uint8_t> packet = XmodemPacket(big, 256, true);
  ASSERT_EQ(packet.size(), 133u);
  EXPECT_EQ(packet[0], 1);
  // The block number is sent as its low byte, so 256 goes out as 0, followed by its complement
  // 255. The packet has 3 + 128 + 2 = 133 bytes; with a one-byte checksum it has 132.
  EXPECT_EQ(packet[1], 0);
  EXPECT_EQ(packet[2], 255);
  const uint16_t crc = Crc16Xmodem(big.data(), 128);
  EXPECT_EQ(packet[131], crc >> 8);
  EXPECT_EQ(packet[132], crc & 0xFF);
  packet = XmodemPacket(big, 3, false);
  ASSERT_EQ(packet.size(), 132u);
  EXPECT_EQ(packet[1], 3);
  EXPECT_EQ(packet[2], 252);
  EXPECT_EQ(packet[131], (128 * 'z') & 0xFF);
}

TEST_F(DeployFixture, XmodemSendsTheProgramInCrcOrChecksumMode) {
  for (bool checksum : {false, true}) {
    board = FakePico();
    // Set before Connect, on a fresh board, so that the mode is fixed before the transfer and the
    // packet count starts from 0.
    board.checksumRequest = checksum;
    Connect();
    StartDeployLog();
    ASSERT_TRUE(XmodemToPico("PRINT \"hi\"\nGOTO 10")) << LogDump();
    EXPECT_EQ(board.program, (std::vector<std::string>{"PRINT \"hi\"", "GOTO 10"}));
    EXPECT_EQ(board.crcPackets, !checksum);
    EXPECT_EQ(board.packets, 1);
    // The "C" of the echoed command is only echo; the request came after it.
    EXPECT_TRUE(Logged("RX: XMODEM RECEIVE")) << LogDump();
    // The 21 bytes are 10 and 7 characters plus a CR LF after each of the two lines, which fits in
    // one block.
    EXPECT_TRUE(Logged(checksum ? "RX: <15> NAK - checksum mode, 1 block(s) of 128 bytes (21 bytes)"
                                : "RX: C - CRC mode, 1 block(s) of 128 bytes (21 bytes)"))
        << LogDump();
    EXPECT_TRUE(Logged("TX: 1 block(s), all ACKed"));
    EXPECT_TRUE(Logged("RX: <06> ACK"));
  }
}

TEST_F(DeployFixture, XmodemCarriesBlockNumbersPast255) {
  Connect();
  const std::string text = Lines(2000);
  size_t bytes = 0;
  // XmodemData returns whole blocks, so the division is exact. The 2000 lines make 36893 bytes, or
  // 289 blocks, and the number byte wraps round to 0 at block 256.
  const size_t blocks = XmodemData(text, bytes).size() / 128;
  ASSERT_GT(blocks, 256u);
  ASSERT_TRUE(XmodemToPico(text));
  EXPECT_EQ(board.program.size(), 2000u);
  EXPECT_EQ(board.program.back(), "PRINT \"line 2000\"");
  EXPECT_EQ(board.packets, static_cast<int>(blocks));
  EXPECT_EQ(results[3], "XMODEM block " + std::to_string(blocks) + " of " + std::to_string(blocks));
}

TEST_F(DeployFixture, XmodemResendsANakedBlockAndGivesUpAfterTen) {
  // Twenty lines fill three blocks, so block 2 is neither the first nor the last. After three NAKs
  // the fourth sending is accepted.
  board.nakBlock = 2;
  board.nakTimes = 3;
  Connect();
  ASSERT_TRUE(XmodemToPico(Lines(20)));
  EXPECT_TRUE(Logged("Block 2: NAK, sending it again (3)"));
  EXPECT_EQ(board.program.size(), 20u);

  board = FakePico();
  board.nakBlock = 1;
  // Far more NAKs than the sender puts up with: it sends the block ten times in all, then gives up
  // with three CAN bytes.
  board.nakTimes = 1000;
  Connect();
  StartDeployLog();
  EXPECT_FALSE(XmodemToPico(Lines(3)));
  EXPECT_EQ(board.packets, 10);
  EXPECT_TRUE(Logged("Block 1: NAK, sending it again (10)"));
  EXPECT_TRUE(Logged("TX: <18><18><18> (CAN: XMODEM abandoned)"));
  EXPECT_EQ(port->written.substr(port->written.size() - 3), "\x18\x18\x18");
}

TEST_F(DeployFixture, XmodemFailures) {
  struct Case {
    const char* name;
    void (*setUp)(FakePico&);
    const char* logged;
  } cases[] = {
      {"no request", [](FakePico& b) { b.noRequest = true; }, "No NAK or C from the Pico in 15 seconds: XMODEM didn't start"},
      {"board cancels", [](FakePico& b) { b.cancelAtBlock = 2; }, "Block 2: the Pico cancelled (CAN)"},
      {"no EOT answer", [](FakePico& b) { b.ignoreEot = true; }, "RX: -1 (expected ACK)"},
  };
  for (const Case& c : cases) {
    board = FakePico();
    c.setUp(board);
    Connect();
    StartDeployLog();
    EXPECT_FALSE(XmodemToPico(Lines(30))) << c.name;
    EXPECT_TRUE(Logged(c.logged)) << c.name << "\n" << LogDump();
  }
}

TEST_F(DeployFixture, CancelDuringABlockAbandonsTheTransfer) {
  Connect();
  LinkHooks.pollEvents = [this] {
    // Forty lines take six blocks, so a cancel after the second leaves the transfer clearly
    // unfinished.
    if (board.packets >= 2) DeployCancel = true;
  };
  EXPECT_FALSE(XmodemToPico(Lines(40)));
  EXPECT_TRUE(Logged("TX: <18><18><18> (CAN: XMODEM abandoned)")) << LogDump();
  bool blockCancelled = false;
  for (const std::string& line : Log()) blockCancelled |= line.find(": cancelled") != std::string::npos;
  EXPECT_TRUE(blockCancelled) << LogDump();
}

TEST_F(DeployFixture, AutosaveTypesEveryLineAndEndsWithCtrlZ) {
  Connect();
  ASSERT_TRUE(AutosaveToPico("10 PRINT 1\n\nEND")) << LogDump();
  EXPECT_EQ(board.program, (std::vector<std::string>{"10 PRINT 1", "", "END"}));
  EXPECT_TRUE(Logged("TX: 10 PRINT 1<CR>"));
  EXPECT_TRUE(Logged("TX: <1A> (Ctrl+Z: end of AUTOSAVE)"));

  // An empty program is one empty line; with no delay each line still reads once.
  board = FakePico();
  DeployLineDelay = 0;
  Connect();
  ASSERT_TRUE(AutosaveToPico(""));
  // The first CR ends the command, the second is the one empty line, and Ctrl+Z closes the input.
  EXPECT_EQ(port->written, "AUTOSAVE\r\r\x1a");
}

TEST_F(DeployFixture, AutosaveRefusedOrCancelled) {
  board.refuseAutosave = true;
  Connect();
  EXPECT_FALSE(AutosaveToPico(Lines(3)));
  // After a refusal nothing more may be typed: at the prompt the Pico would take the program's
  // lines as commands.
  EXPECT_EQ(port->written, "AUTOSAVE\r");

  board = FakePico();
  Connect();
  StartDeployLog();
  LinkHooks.pollEvents = [this] {
    if (port->written.find("line 5") != std::string::npos) DeployCancel = true;
  };
  EXPECT_FALSE(AutosaveToPico(Lines(20)));
  EXPECT_TRUE(Logged("TX: <03>")) << LogDump();
  EXPECT_EQ(port->written.find("line 6"), std::string::npos);
}

TEST_F(DeployFixture, AutosaveShowsItsProgressEveryTenLines) {
  Connect();
  std::vector<std::string> shown;
  DeployHooks.stepStatus = [&](int row, const std::string& text) { shown.push_back(text); };
  ASSERT_TRUE(AutosaveToPico(Lines(25)));
  // Progress appears after every tenth line only, so 25 lines give two messages and none for the
  // last five.
  EXPECT_EQ(shown, (std::vector<std::string>{"AUTOSAVE line 10 of 25", "AUTOSAVE line 20 of 25"}));
}

}  // namespace
