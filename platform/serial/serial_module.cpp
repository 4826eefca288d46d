// The serial ports through QSerialPort, a module of its own loaded the first
// time a port is listed or opened (serial_port.cpp). It is used both with and
// without a running event loop: reads pull what the device holds before they
// look, and writes are flushed before they return, so the link never depends
// on the loop turning.
#include <QSerialPort>
#include <QSerialPortInfo>

#include "deploy/byte_port.h"
#include "platform/serial/serial_port.h"

namespace {

constexpr int kBufferBytes = 8192;
constexpr int kWriteFlushMs = 2000;
constexpr quint16 kRaspberryPiVendor = 0x2E8A;

class QtSerialBytePort : public BytePort {
 public:
  bool Open(const std::string& name, std::string& error) {
    port_.setPortName(QString::fromStdString(name));
    port_.setReadBufferSize(kBufferBytes);
    if (!port_.open(QIODevice::ReadWrite)) {
      error = port_.errorString().toStdString();
      return false;
    }
    // Framing the device cannot take (a pseudo-terminal takes all of it) is
    // no reason to give up: the bytes still flow.
    port_.setBaudRate(QSerialPort::Baud115200);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.clearError();
    return true;
  }

  int Available() override {
    if (Failed()) return 0;
    if (port_.bytesAvailable() == 0) port_.waitForReadyRead(0);
    NoteError();
    return static_cast<int>(port_.bytesAvailable());
  }

  int Read(uint8_t* buffer, int max) override {
    if (Failed() || max <= 0) return 0;
    qint64 n = port_.read(reinterpret_cast<char*>(buffer), max);
    NoteError();
    return n < 0 ? 0 : static_cast<int>(n);
  }

  bool Write(const uint8_t* data, int count) override {
    if (Failed()) return false;
    if (count <= 0) return true;
    if (port_.write(reinterpret_cast<const char*>(data), count) != count) {
      NoteError(true);
      return false;
    }
    while (port_.bytesToWrite() > 0) {
      if (!port_.waitForBytesWritten(kWriteFlushMs)) {
        NoteError(true);
        return false;
      }
    }
    return true;
  }

  bool WaitReadable(int ms) override {
    if (Failed()) return false;
    if (port_.bytesAvailable() > 0) return true;
    bool ready = port_.waitForReadyRead(ms < 0 ? 0 : ms);
    NoteError();
    return ready && port_.bytesAvailable() > 0;
  }

  bool SetLines(bool dtr, bool rts) override {
    bool ok = port_.setDataTerminalReady(dtr);
    ok = port_.setRequestToSend(rts) && ok;
    port_.clearError();  // a device without the lines is no fault of the port
    return ok;
  }

  bool Failed() override { return failed_; }
  std::string FailureText() override { return failure_; }

 private:
  // Time-outs are the waits' business; anything else from an open port
  // (the device went away) ends its use.
  void NoteError(bool writing = false) {
    QSerialPort::SerialPortError e = port_.error();
    if (e == QSerialPort::NoError || e == QSerialPort::TimeoutError) {
      port_.clearError();
      if (!writing) return;
      if (port_.isOpen()) return;
    }
    if (e == QSerialPort::ResourceError || e == QSerialPort::ReadError || e == QSerialPort::WriteError ||
        e == QSerialPort::DeviceNotFoundError || e == QSerialPort::PermissionError || !port_.isOpen()) {
      failed_ = true;
      failure_ = port_.errorString().toStdString();
    } else {
      port_.clearError();
    }
  }

  QSerialPort port_;
  bool failed_ = false;
  std::string failure_;
};

std::unique_ptr<BytePort> OpenQtPort(const std::string& name, std::string& error) {
  auto port = std::make_unique<QtSerialBytePort>();
  if (!port->Open(name, error)) return nullptr;
  return port;
}

std::vector<SerialPortEntry> ListQtPorts() {
  std::vector<SerialPortEntry> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    SerialPortEntry entry;
    entry.name = info.systemLocation().toStdString();
    entry.pico = info.hasVendorIdentifier() && info.vendorIdentifier() == kRaspberryPiVendor;
    ports.push_back(entry);
  }
  return ports;
}

}  // namespace

const SerialPortModule* VantrelSerialPortModule() {
  static const SerialPortModule module{OpenQtPort, ListQtPorts};
  return &module;
}
