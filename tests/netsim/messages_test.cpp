/*
 * Checks how pretend MQTT and UDP messages reach a program, and how the log of them can be saved
 * and played back. DeliverNetMessage either drops a message with a logged reason, makes it the
 * current one in MessageText, or queues it for an interrupt routine. NetLogFileBytes turns the log
 * into text, ParseReplayText reads such text into timed lines, and after StartReplay each
 * NetReplayTick delivers what is due on the simulated clock. Time therefore moves only when a test
 * advances it or runs slices.
 */
#include "net_fixture.h"

using MessagesTest = NetTest;

TEST(MqttTopics, FiltersMatchLevelByLevel) {
  struct Case {
    const char16_t* filter;
    const char16_t* topic;
    bool match;
  };
  // A plus stands for exactly one level, which may be empty: home/+ takes "home/" but not "home",
  // and +/+ needs two levels. A # takes any number of levels including none, so home/# also
  // matches home itself. Case counts, and so do empty levels, as in a//b.
  const Case cases[] = {
      {u"home/+/temp", u"home/kitchen/temp", true}, {u"home/+/temp", u"home/kitchen/temp/x", false},
      {u"home/+/temp", u"home/temp", false},         {u"home/#", u"home", true},
      {u"home/#", u"home/a", true},                  {u"home/#", u"home/a/b", true},
      {u"#", u"any/topic/at/all", true},             {u"#", u"", true},
      {u"home/x", u"Home/x", false},                 {u"a", u"a/b", false},
      {u"a/b", u"a", false},                         {u"+", u"", true},
      {u"+/+", u"a", false},                         {u"a//b", u"a//b", true},
      {u"", u"", true},                              {u"home/+", u"home/", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MqttTopicMatches(c.filter, c.topic), c.match) << U(c.filter) << " ~ " << U(c.topic);
}

TEST_F(MessagesTest, MessagesNeedARunningProgramWifiAndASubscription) {
  // With no program running the message is answered in the status bar alone and leaves no trace in
  // the log.
  DeliverNetMessage(kMqttMessage, u"a/b", u"early");
  EXPECT_EQ(U(ide.status), "Messages: run the program first");
  EXPECT_TRUE(NetLogLines.empty());

  ASSERT_TRUE(Start("DO : LOOP"));
  DeliverNetMessage(kMqttMessage, u"a/b", u"one");
  // Setting the flag and the subscriptions directly stands in for the program's own WEB MQTT
  // statements, so each step lifts one obstacle at a time.
  MqttConnected = true;
  DeliverNetMessage(kMqttMessage, u"a/b", u"two");
  MqttSubscriptions = {u"a/+"};
  DeliverNetMessage(kMqttMessage, u"a/b", u"three");
  PacketLossPercent = 100;
  // UDP needs no connection or subscription, so packet loss and then WiFi are the only obstacles
  // left for these two.
  DeliverNetMessage(kUdpMessage, u"10.0.0.9", u"four");
  PacketLossPercent = 0;
  WifiConnected = false;
  DeliverNetMessage(kUdpMessage, u"10.0.0.9", u"five");
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{
                            "dropped (the program isn't connected): MQTT a/b | one",
                            "dropped (not subscribed): MQTT a/b | two",
                            "MQTT a/b | three",
                            "lost (Packet loss): four",
                            "dropped (WiFi is not connected): five",
                        }));
  // Without an interrupt routine the delivered message is current at once.
  EXPECT_EQ(MessageTopic, u"a/b");
  // The lost and the dropped message came later, yet neither replaced the text of the one that
  // arrived.
  EXPECT_EQ(MessageText, u"three");
}

TEST_F(MessagesTest, InterruptsTakeMessagesInOrderAndWithoutOneTheLastWins) {
  // The last argument of WEB MQTT CONNECT names the routine that is called for each message.
  ASSERT_TRUE(Start(
      "WEB MQTT CONNECT \"broker\", 1883, \"\", \"\", got\n"
      "WEB MQTT SUBSCRIBE \"sensors/#\"\n"
      "DO : LOOP\n"
      "SUB got\n PRINT MM.TOPIC$; \"=\"; MM.MESSAGE$\nEND SUB"));
  RunSlices(5);
  // All three arrive before another slice runs, so they have to wait in the queue. Without it the
  // routine would see just the last one.
  for (const char16_t* m : {u"1", u"2", u"3"}) DeliverNetMessage(kMqttMessage, u"sensors/t", m);
  RunSlices(30);
  EXPECT_EQ(Output(), "sensors/t=1|sensors/t=2|sensors/t=3");

  StopRunningProgram(u"Stopped");
  ResetConsoleModel();
  ASSERT_TRUE(Start("WEB UDP INTERRUPT 0\nDO : LOOP"));
  RunSlices(3);
  EXPECT_NE(PendingError(), "");  // 0 names no routine: WEB UDP INTERRUPT needs one
}

TEST_F(MessagesTest, ASecondMessageOverwritesTheFirstWithoutAnInterrupt) {
  ASSERT_TRUE(Start("DO : LOOP"));
  RunSlices(2);
  DeliverNetMessage(kUdpMessage, u"10.1.1.1", u"first");
  DeliverNetMessage(kUdpMessage, u"10.1.1.2", u"second");
  EXPECT_EQ(MessageAddress, u"10.1.1.2");
  EXPECT_EQ(MessageText, u"second");
  // With no routine to wait for, nothing is queued; a message left here could be delivered a
  // second time.
  EXPECT_TRUE(NetMessageQueue.empty());
}

TEST_F(MessagesTest, TheSavedFileHasItsHeaderAndLfLines) {
  ASSERT_TRUE(Start("DO : LOOP"));
  MqttConnected = true;
  MqttSubscriptions = {u"#"};
  DeliverNetMessage(kMqttMessage, u"t", u"x");
  AdvanceSimulatedClock(40);
  DeliverNetMessage(kUdpMessage, u"1.2.3.4", u"y");
  std::string bytes = NetLogFileBytes();
  // The header line ends with a carriage return and line feed, the message lines with a line feed
  // alone. The times are in milliseconds, so the second line stands at 40.
  EXPECT_EQ(bytes, std::string(kNetLogHeader) + "\r\n0 MQTT t | x\n40 UDP 1.2.3.4 | y\n");
}

TEST_F(MessagesTest, AReplayedLogDeliversExactlyWhatWasDelivered) {
  ASSERT_TRUE(Start("DO : LOOP"));
  MqttConnected = true;
  MqttSubscriptions = {u"in/#"};
  // Payloads that could break a line or hide a second message, and notes of
  // messages that never arrived.
  const Text tricky = u"a | b\r\n250 MQTT in/x | forged\\n  ";
  DeliverNetMessage(kMqttMessage, u"in/1", tricky);
  AdvanceSimulatedClock(100);
  DeliverNetMessage(kMqttMessage, u"out/1", u"not for the program");
  PacketLossPercent = 100;
  DeliverNetMessage(kMqttMessage, u"in/2", u"lost one");
  PacketLossPercent = 0;
  AdvanceSimulatedClock(150);
  DeliverNetMessage(kUdpMessage, u"10.0.0.5|7", u"  padded\t");
  AppendNetLog(u"# PUBLISH in/x | sent by the program");
  std::string saved = NetLogFileBytes();

  std::vector<ReplayLine> lines = ParseReplayText(saved);
  // Everything that was logged is a line; the notes and the program's own
  // lines are passed over when their time comes.
  MqttSubscriptions = {u"#"};
  NetLogLines.clear();
  StartReplay(u"network_log.txt", lines);
  std::vector<std::pair<int64_t, Text>> received;
  // One tick for each millisecond, noting the lines that each tick adds to the log, gives the
  // moment of every delivery. The limit of 400 lies well past the last message at 250 and ends the
  // loop should the replay not finish.
  for (int ms = 0; ms <= 400 && ReplayRunning; ++ms) {
    size_t before = NetLogLines.size();
    NetReplayTick();
    for (size_t i = before; i < NetLogLines.size(); ++i) received.push_back({ms, NetLogLines[i]});
    AdvanceSimulatedClock(1);
  }
  std::vector<std::string> delivered;
  for (const auto& [ms, line] : received) {
    Text text = line.substr(line.find(u' ') + 1);
    if (text.rfind(u"MQTT ", 0) == 0 || text.rfind(u"UDP ", 0) == 0)
      delivered.push_back(std::to_string(ms) + " " + U(text));
  }
  // Two and no more: in/1 at 0 and the UDP message at 100 + 150 = 250. A third would be the forged
  // line or one of the notes.
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(delivered[0].substr(0, 2), "0 ");
  EXPECT_EQ(delivered[1].substr(0, 4), "250 ");
  EXPECT_FALSE(ReplayRunning);
  EXPECT_EQ(U(NetLogLines.back().substr(NetLogLines.back().find(u' ') + 1)), "# replay finished");
  // The payloads arrive as they were sent, byte for byte.
  StopRunningProgram(u"Stopped");
  ASSERT_TRUE(Start("DO : LOOP"));
  MqttConnected = true;
  MqttSubscriptions = {u"#"};
  StartReplay(u"again", ParseReplayText(saved));
  // Ticks need not hit the exact time: the line due at 0 is delivered at 100, and the one due at
  // 250 at 300.
  AdvanceSimulatedClock(100);
  NetReplayTick();
  EXPECT_EQ(MessageTopic, u"in/1");
  EXPECT_EQ(MessageText, tricky);
  AdvanceSimulatedClock(200);
  NetReplayTick();
  EXPECT_EQ(MessageAddress, u"10.0.0.5|7");
  EXPECT_EQ(MessageText, u"  padded\t");
}

TEST_F(MessagesTest, HandWrittenReplayLines) {
  ASSERT_TRUE(Start("DO : LOOP"));
  MqttConnected = true;
  MqttSubscriptions = {u"a/b"};
  std::vector<ReplayLine> lines = ParseReplayText(
      "# a comment\r\n\r\n1000 mqtt a/b | hi\r\n   \n1250 MQTT a/b |  there \n1100 udp 9.9.9.9 | late\n"
      "1300 GET /status | ignored\n1400 SOMETHING else\n");
  // The comment and the two blank lines are left out, but the unknown SOMETHING line is kept and
  // passed over when its time comes.
  ASSERT_EQ(lines.size(), 5u);
  // Times are counted from the first line, so 1000, 1250 and 1100 become 0, 250 and 100. The lines
  // stay in file order and are not sorted by time.
  EXPECT_EQ(lines[0].Time, 0);
  EXPECT_EQ(lines[1].Time, 250);
  EXPECT_EQ(lines[2].Time, 100);
  StartReplay(u"hand.txt", lines);
  NetReplayTick();
  EXPECT_EQ(MessageText, u"hi");
  AdvanceSimulatedClock(249);
  NetReplayTick();
  EXPECT_EQ(MessageText, u"hi");  // the UDP line at 100 waits behind the one at 250
  AdvanceSimulatedClock(1);
  NetReplayTick();
  // Both waiting lines went out in this one tick, first the MQTT line and then the overdue UDP
  // line. UDP sets the address and not the topic, so the topic is still a/b.
  EXPECT_EQ(MessageText, u"late");
  EXPECT_EQ(MessageTopic, u"a/b");
  AdvanceSimulatedClock(200);
  NetReplayTick();
  EXPECT_FALSE(ReplayRunning);
  EXPECT_EQ(BrowserPath, u"/status");  // the GET line asked the browser for /status

  size_t before = NetLogLines.size();
  StopReplay();  // nothing replays: nothing happens
  EXPECT_EQ(NetLogLines.size(), before);
}

TEST_F(MessagesTest, StopReplayEndsARunningReplay) {
  // The second line is far in the future, so there is still something to throw away when the
  // replay is stopped.
  StartReplay(u"f.txt", ParseReplayText("0 MQTT a | 1\n5000 MQTT a | 2\n"));
  ASSERT_TRUE(ReplayRunning);
  StopReplay();
  EXPECT_FALSE(ReplayRunning);
  EXPECT_TRUE(ReplayLines.empty());
  EXPECT_EQ(LogTexts().back(), "# replay stopped");
  StartReplay(u"empty.txt", ParseReplayText("# only a header\n"));
  // Text with no messages is logged as a replay of 0 and is over at once, with no tick needed.
  EXPECT_FALSE(ReplayRunning);
  EXPECT_EQ(LogTexts().back(), "# replaying empty.txt (0 messages)");
}

// No replay line, message or log line grows past its bound, however long
// the input: a replay line past 1 MB is left out (and counted) without being
// copied, a message longer than any text a program may hold is dropped
// before MM.MESSAGE$ could be made of it, MM.MESSAGE$ holds a string's 255
// bytes of a long message, a log line no replay would read is kept as a
// note, and the log as a whole stays within its characters.
TEST_F(MessagesTest, LongLinesAndMessagesStayWithinTheirBounds) {
  ASSERT_TRUE(Start("DO : LOOP"));
  const std::string longLine = "0 UDP 1.2.3.4 | " + std::string(kMaxReplayLineBytes, 'x') + "\n";
  size_t tooLong = 0;
  std::vector<ReplayLine> lines = ParseReplayText(longLine + "5 UDP 1.2.3.4 | short\n" + longLine, &tooLong);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(tooLong, 2u);
  // The time base is the first line that was kept: the short line at 5 becomes 0, and the long one
  // before it does not count.
  EXPECT_EQ(lines[0].Time, 0);
  StartReplay(u"long.txt", lines, tooLong);
  EXPECT_EQ(LogTexts().back(), "# replaying long.txt (1 messages; 2 lines longer than 1048576 bytes left out)");
  NetReplayTick();
  EXPECT_EQ(MessageText, u"short");

  const Text huge(size_t(kMaxTextLength) + 1, u'y');
  DeliverNetMessage(kUdpMessage, u"1.2.3.4", huge);
  EXPECT_EQ(MessageText, u"short");
  // The note names the sender and leaves the text out, so a huge message cannot fill the log
  // either.
  EXPECT_EQ(LogTexts().back(), "dropped (longer than 16777216 characters): 1.2.3.4");

  const Text big(kMaxReplayLineBytes + 10, u'z');
  DeliverNetMessage(kUdpMessage, u"1.2.3.4", big);
  EXPECT_EQ(MessageText, big.substr(0, size_t(kMaxStringLength)));
  const std::string noted = LogTexts().back();
  EXPECT_EQ(noted.substr(0, 20), "# UDP 1.2.3.4 | zzzz");
  EXPECT_TRUE(noted.ends_with("zzz... (1048600 characters: too long for the log)")) << noted.substr(200);

  // At 900,000 characters a line is still short enough to be logged in full, so a hundred of them
  // bring over 90 million. The total must stay within the limit, yet at least 30 lines must be
  // left.
  const Text line(900000, u'w');
  for (int i = 0; i < 100; ++i) DeliverNetMessage(kUdpMessage, u"1.2.3.4", line);
  size_t chars = 0;
  for (const Text& l : NetLogLines) chars += l.size();
  EXPECT_LE(chars, kNetLogMaxChars);
  EXPECT_GE(NetLogLines.size(), 30u);
}
