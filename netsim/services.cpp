// Stand-ins for the network simulation until it is built.
#include "netsim/services.h"

#include "interp/parse.h"
#include "interp/runctl.h"

bool WifiConnected = false;
Text WifiIpAddress;
Text WifiSsid;
Text WifiPassword;
Text MessageText;
Text MessageTopic;
Text MessageAddress;
int64_t NetLogTimeBase = 0;

Text ConnectWifi(const Text&, const Text&, bool) { return u"the network is not simulated yet"; }
void AppendNetLog(const Text&) {}
void WebCommand(const Text&) { RaiseError("WEB is not simulated yet"); }
void ResetNetworkForRun() {
  MessageText.clear();
  MessageTopic.clear();
  MessageAddress.clear();
  NetLogTimeBase = MsClock();
}
