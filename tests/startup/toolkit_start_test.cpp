// The program's start changes nothing its children inherit, loads no platform theme even
// when one is named, hands Qt the window's faces only, and knows when there is no session bus.
#include <gtest/gtest.h>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/qt/qt_backend.h"
#include "framework/qt/startup/toolkit_start.h"
#include "framework/resources.h"
#include "named_rows.h"
#include "ui/program_resources.h"

// The process's whole environment, which the snapshots below read directly.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Sorted, so two snapshots are equal whenever the same variables hold the same values, whatever
// their order in environ.
std::vector<std::string> Environment() {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    entries.emplace_back(*entry);
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// True when any line of /proc/self/maps contains part, that is, when a file whose path holds it is
// mapped into this process.
bool Mapped(const std::string& part) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find(part) != std::string::npos) {
      return true;
    }
  }
  return false;
}

class TemporaryFolder {
 public:
  // The process id in the name keeps test processes that run at the same time from sharing one
  // folder.
  TemporaryFolder()
      : path_(fs::temp_directory_path() / ("fokuro-start-" + std::to_string(getpid()))) {
    fs::create_directories(path_);
    // Owner-only access, as the XDG base directory rules require of XDG_RUNTIME_DIR.
    fs::permissions(path_, fs::perms::owner_all);
  }
  ~TemporaryFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(ToolkitStart, LeavesTheEnvironmentAsItWasAndLoadsNoTheme) {
  const TemporaryFolder runtime;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // A theme named outright, and no session bus (Qt would start one for the display).
  setenv("QT_QPA_PLATFORMTHEME", "gtk3", 1);
  setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  // A precondition: if a bus were found here, the test would no longer cover the start without a
  // session bus.
  ASSERT_FALSE(framework::qt::SessionBusAvailable());
  // Taken after the test's own setenv calls, so only changes made by the start itself count.
  const std::vector<std::string> before = Environment();

  framework::SetResources(fokuro::ProgramResources());
  const framework::qt::QtBackend backend("toolkit_start_test");

  EXPECT_EQ(Environment(), before);
  EXPECT_FALSE(QGuiApplication::desktopSettingsAware());
  // Qt loads platform themes as plugins from a platformthemes folder, so a mapped path holding it
  // means a theme was loaded despite QT_QPA_PLATFORMTHEME.
  EXPECT_FALSE(Mapped("/platformthemes/"));
  EXPECT_FALSE(Mapped("libgtk-3"));
  // Qt adds its generic names over whatever fontconfig holds.
  QStringList installed = QFontDatabase::families();
  installed.removeIf([](const QString& family) {
    return family == u"Monospace" || family == u"Sans Serif" || family == u"Serif";
  });
  // For example, families of IPAGothic, Monospace, Sans Serif and Serif leave just "IPAGothic"
  // after the removal.
  EXPECT_EQ(installed.join(u','), QStringLiteral("IPAGothic"));
}

struct BusRow : fokuro::testing::NamedRow {
  const char* address;  // DBUS_SESSION_BUS_ADDRESS, nullptr for unset
  bool userBusSocket;   // a socket "bus" in XDG_RUNTIME_DIR
  bool userBusFile;     // a plain file "bus" there instead
  bool expected;
};

class SessionBus : public ::testing::TestWithParam<BusRow> {};

TEST_P(SessionBus, IsFoundWhereDBusLooksForIt) {
  const BusRow& row = GetParam();
  const TemporaryFolder runtime;
  const fs::path bus = runtime.path() / "bus";
  // Stays -1 unless the row asks for a socket, so close runs only for rows that made one.
  int socketFd = -1;
  if (row.userBusSocket) {
    socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The copy leaves the last byte of sun_path untouched, and the zeroed address keeps the path
    // terminated.
    bus.string().copy(address.sun_path, sizeof address.sun_path - 1);
    // Binding creates the socket file at the bus path, where the check looks for it.
    ASSERT_EQ(bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }
  if (row.userBusFile) {
    std::ofstream(bus) << "not a socket";
  }
  if (row.address != nullptr) {
    setenv("DBUS_SESSION_BUS_ADDRESS", row.address, 1);
  } else {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  // Per the rows, a non-empty address is enough, an empty one counts as unset and falls back to
  // the runtime folder, and a plain file named bus is not accepted there.
  EXPECT_EQ(framework::qt::SessionBusAvailable(), row.expected);
  if (socketFd >= 0) {
    close(socketFd);
  }
  // Cleared so that later tests do not start with this row's address.
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

INSTANTIATE_TEST_SUITE_P(
    Places, SessionBus,
    ::testing::Values(BusRow{{"address named"}, "unix:path=/run/user/1000/bus", false, false, true},
                      BusRow{{"user bus socket"}, nullptr, true, false, true},
                      BusRow{{"empty address, user bus socket"}, "", true, false, true},
                      BusRow{{"nothing"}, nullptr, false, false, false},
                      BusRow{{"empty address"}, "", false, false, false},
                      BusRow{{"a file where the socket belongs"}, nullptr, false, true, false}),
    fokuro::testing::RowName());

}  // namespace
