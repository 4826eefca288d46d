// The WEB statement's own state (the statement itself is WebCommand in
// netsim/services.h).
#pragma once
#include "interp/program/text.h"

extern bool TcpClientOpen;
extern Text TcpClientAddress;
extern Text NtpServer;  // the server WEB NTP names when the program gives none
