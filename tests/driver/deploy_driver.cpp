// Check and Deploy from the command line: the confirmations are answered by
// the driver's link (Yes), the read-back is on and the program is started.
#include "deploy_driver.h"

#include <QCoreApplication>
#include <iostream>

#include "deploy/deploy_sequence.h"
#include "deploy/monitor.h"
#include "platform/serial/serial_port.h"

int RunDriverDeploy(int argc, char** argv, const DriverOptions& options) {
  QCoreApplication app(argc, argv);
  InstallSerialPorts();
  DeployMethod = options.deployMethod;
  DeployVerify = true;
  DeployRun = true;
  DeploySaveTo = 0;
  std::string results[kDeployStepCount];
  DeployHooks.fillSteps = [&] {
    for (std::string& r : results) r.clear();
  };
  DeployHooks.stepStatus = [&](int row, const std::string& text) { results[row] = text; };
  const DeployOutcome outcome = CheckAndDeploy(options.deployPort);
  for (int row = 0; row < kDeployStepCount; ++row)
    if (!results[row].empty()) std::cout << kDeployStepNames[row] << ": " << results[row] << '\n';
  // The port went to the console monitor after RUN; the driver lets it go.
  StopMonitoring(u"the deploy is over");
  std::cout.flush();
  if (outcome.deployed) return 0;
  std::cerr << (outcome.message.empty() ? std::string("not deployed") : outcome.message) << std::endl;
  return 1;
}
