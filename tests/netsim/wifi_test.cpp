/*
 * Checks the WiFi model by calling it directly, with no BASIC program involved. ConnectWifi and
 * SaveWifiNetwork return an empty text on success and the reason otherwise, and the tests compare
 * that with the shared state and the last log line. ResetWifiModel puts back three networks with
 * WiFi already connected to Vantrel, and the expected results build on that start.
 */
#include "net_fixture.h"

using WifiTest = NetTest;

TEST_F(WifiTest, ConnectionsAreDecidedInOrder) {
  struct Case {
    const char* ssid;
    const char* password;
    bool check;
    const char* reason;
  };
  // Network names and passwords are both compared with case, so guest is not Guest. The password
  // counts only when check is true and the network is secured.
  const Case cases[] = {
      {"Vantrel", "tobrenk", true, ""},
      {"Vantrel", "Tobrenk", true, "wrong password for Vantrel"},
      {"Vantrel", "anything", false, ""},  // the window's Connect does not ask
      {"Guest", "whatever", true, ""},     // open networks take any password
      {"guest", "", true, "there is no network called guest (add it in the WiFi Sim window)"},
      {"", "x", true, "no network name (use OPTION WIFI or WEB CONNECT ssid$, password$)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ssid);
    // Each row starts connected again, so a failed row also shows that the attempt took the
    // connection down.
    ResetWifiModel();
    EXPECT_EQ(U(ConnectWifi(T(c.ssid), T(c.password), c.check)), c.reason);
    EXPECT_EQ(WifiConnected, std::string(c.reason).empty());
    if (WifiConnected) {
      EXPECT_EQ(U(WifiSsid), c.ssid);
      EXPECT_EQ(LastWifiLog(), std::string("Connected to ") + c.ssid + ", IP 192.168.1.50");
    } else {
      EXPECT_EQ(LastWifiLog(), std::string("Connect to ") + c.ssid + " failed: " + c.reason);
    }
  }
}

TEST_F(WifiTest, TheWindowsConnectTakesTheNetworksOwnPassword) {
  // With check off the empty password is ignored and the stored one is taken over, so WifiPassword
  // ends up as if it had been typed correctly.
  ASSERT_EQ(ConnectWifi(u"Neighbours WiFi", u"", false), u"");
  EXPECT_EQ(WifiPassword, u"mulvaz");
  ASSERT_EQ(ConnectWifi(u"Vantrel", u"tobrenk", true), u"");
  EXPECT_EQ(WifiPassword, u"tobrenk");
}

TEST_F(WifiTest, AWeakSignalDropsAndRefuses) {
  ConnectedSignal = -91;
  EXPECT_EQ(ConnectWifi(u"Vantrel", u"tobrenk", true), u"the signal is too weak (-91 dBm)");
  EXPECT_FALSE(WifiConnected);
  // The signal counts for the network last tried, or while disconnected: a
  // switch from a connected network to another is not refused for it.
  ResetWifiModel();
  // After the reset WiFi is connected to Vantrel, so the weak signal is Vantrel's and says nothing
  // about Guest.
  ConnectedSignal = -91;
  EXPECT_EQ(ConnectWifi(u"Guest", u"", true), u"");
  DropWifi(u"the signal is too weak");
  EXPECT_FALSE(WifiConnected);
  EXPECT_EQ(LastWifiLog(), "WiFi dropped: the signal is too weak");
}

TEST_F(WifiTest, AFailedAttemptEndsTheConnectionThatWas) {
  ASSERT_TRUE(WifiConnected);
  EXPECT_NE(ConnectWifi(u"Nowhere", u"", true), u"");
  EXPECT_FALSE(WifiConnected);
  EXPECT_EQ(U(WifiSsid), "Vantrel");  // the last successful one stays for WEB CONNECT
}

TEST_F(WifiTest, PacketLossDrawsOnlyWhenSet) {
  int draws = 0;
  // The draws run 0, 1, 2 and so on to 99 and then start again, which makes the share of lost
  // packets exact and not a matter of chance.
  NetLossDraw = [&draws] { return draws++ % 100; };
  PacketLossPercent = 0;
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(IsPacketLost());
  // At 0 percent no number is drawn at all, so a sequence of draws is not used up while loss is
  // off.
  EXPECT_EQ(draws, 0);
  PacketLossPercent = 100;
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(IsPacketLost());
  PacketLossPercent = 30;
  draws = 0;
  int lost = 0;
  for (int i = 0; i < 100; ++i) lost += IsPacketLost();
  // A draw below the percentage is a loss: 0 to 29 are lost and 30 to 99 get through.
  EXPECT_EQ(lost, 30);
}

TEST_F(WifiTest, TheTableHoldsEightNetworksWithSaneChannels) {
  EXPECT_EQ(U(SaveWifiNetwork(u"  ", u"", 6, true)), "WiFi Sim: type a network name first");
  struct Case {
    int typed, stored;
  };
  // Channels 1 to 13 are kept and others become 6. The name is trimmed on saving, so all four
  // rounds work on the one entry called Lab.
  for (const Case& c : {Case{0, 6}, Case{14, 6}, Case{13, 13}, Case{1, 1}}) {
    ASSERT_EQ(SaveWifiNetwork(u" Lab ", u"pw", c.typed, false), u"");
    int i = FindWifiNetwork(u"Lab");
    ASSERT_GE(i, 0);
    EXPECT_EQ(WifiNetworks[i].Channel, c.stored) << c.typed;
    EXPECT_EQ(WifiNetworks[i].Signal, -60);
    EXPECT_EQ(WifiNetworks[i].Security, 0);
  }
  // Three networks and Lab are there already, so Net0 to Net3 fill the table to 8. The ASSERT also
  // ends the loop if a save fails, as the size would then stop growing.
  for (int n = 0; static_cast<int>(WifiNetworks.size()) < kMaxWifiNetworks; ++n)
    ASSERT_EQ(SaveWifiNetwork(u"Net" + IntToText(n), u"", 6, true), u"");
  EXPECT_EQ(U(SaveWifiNetwork(u"Ninth", u"", 6, true)), "WiFi Sim: 8 networks at most");
  EXPECT_EQ(FindWifiNetwork(u"Ninth"), -1);
  // An update of a known name still works when the table is full.
  EXPECT_EQ(SaveWifiNetwork(u"Guest", u"new", 3, true), u"");
  EXPECT_EQ(WifiNetworks[FindWifiNetwork(u"Guest")].Password, u"new");
}

TEST_F(WifiTest, RemovingTheConnectedNetworkDropsWifi) {
  RemoveWifiNetwork(FindWifiNetwork(u"Vantrel"));
  EXPECT_FALSE(WifiConnected);
  EXPECT_EQ(LastWifiLog(), "WiFi dropped: Vantrel was removed");
  EXPECT_EQ(WifiNetworks.size(), 2u);
  // The entries behind the removed one move up, so an index kept from before would name another
  // network; the selection is therefore cleared to -1.
  EXPECT_EQ(WifiNetworks[0].Ssid, u"Neighbours WiFi");
  EXPECT_EQ(SelectedWifiNetwork, -1);
}

TEST_F(WifiTest, SettingsRoundTripAndABadCountGivesTheDefaults) {
  // The equals sign in the value must not be taken for the one between a key and its value.
  ASSERT_EQ(SaveWifiNetwork(u"Lab", u"se=cret", 9, true), u"");
  ConnectedSignal = -60;
  NTPTime = u"01/02/2025 12:00";
  NetLatency = 700;
  auto saved = WifiSettingValues();
  ResetWifiModel();
  // The reader returns whether the key was found and leaves the value alone if not.
  ReadWifiSettings([&saved](const char* key, Text& value) {
    for (const auto& [k, v] : saved)
      if (k == key) return value = v, true;
    return false;
  });
  EXPECT_EQ(WifiNetworks.size(), 4u);
  EXPECT_EQ(WifiNetworks[3].Password, u"se=cret");
  EXPECT_EQ(WifiNetworks[3].Channel, 9);
  EXPECT_EQ(ConnectedSignal, -60);
  EXPECT_EQ(NTPTime, u"01/02/2025 12:00");
  EXPECT_EQ(NetLatency, 0);  // conditions start calm at every start

  // Counts of 9 and -1 are out of range and bring back the three default networks, even though
  // Name0 is on offer. Text that is no number acts as a count of 0, which is in range and gives an
  // empty table.
  for (const char* count : {"9", "-1", "x"}) {
    ReadWifiSettings([count](const char* key, Text& value) {
      if (std::string(key) == "Count") return value = T(count), true;
      if (std::string(key) == "Name0") return value = u"Only", true;
      return false;
    });
    ASSERT_EQ(WifiNetworks.size(), std::string(count) == "x" ? 0u : 3u) << count;
  }
}
