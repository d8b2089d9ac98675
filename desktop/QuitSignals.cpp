/*
 * Carries a signal to the event loop through a nonblocking socket pair: the handler writes the
 * signal's number as one byte to one end, a QSocketNotifier on the other wakes the loop, and
 * Received drains it and calls quit once with the last signal's name. The ends and the previous
 * actions are globals because the handler can reach nothing else, which is also why only one
 * instance may live.
 */
#include "desktop/QuitSignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>

namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

// The two ends of the pipe from the handler to the loop; -1 while no one listens.
int wakeWrite = -1;
int wakeRead = -1;
std::array<struct sigaction, kSignals.size()> previous{};

extern "C" void OnQuitSignal(int signal) {
  // write may change errno, and the code the signal interrupted may still read it.
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(signal);
  // Nothing else is safe here. A full pipe already holds a request to quit.
  [[maybe_unused]] const ssize_t written = ::write(wakeWrite, &byte, 1);
  errno = saved;
}

[[noreturn]] void Fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

void CloseEnds() {
  for (int* end : {&wakeRead, &wakeWrite}) {
    if (*end >= 0) ::close(*end);
    *end = -1;
  }
}

QString Name(int signal) {
  switch (signal) {
    case SIGTERM:
      return QStringLiteral("SIGTERM");
    case SIGINT:
      return QStringLiteral("SIGINT");
    case SIGHUP:
      return QStringLiteral("SIGHUP");
    default:
      return QStringLiteral("signal %1").arg(signal);
  }
}

}  // namespace

QuitSignals::QuitSignals(std::function<void(const QString&)> quit) : quit_(std::move(quit)) {
  if (wakeRead >= 0) throw std::logic_error("the quit signals are caught already");
  int ends[2];
  // Nonblocking, so the handler never waits on a full pipe and the loop in Received stops once it
  // is empty.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0)
    Fail("socketpair");
  wakeRead = ends[0];
  wakeWrite = ends[1];
  notifier_ = std::make_unique<QSocketNotifier>(wakeRead, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &QuitSignals::Received);

  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    // A signal ignored from the start stays ignored (nohup, say).
    const bool ok =
        ::sigaction(kSignals[i], nullptr, &previous[i]) == 0 &&
        (previous[i].sa_handler == SIG_IGN || ::sigaction(kSignals[i], &action, nullptr) == 0);
    // On failure the signals already taken get their earlier actions back, and errno is restored
    // for Fail's message.
    if (!ok) {
      const int error = errno;
      for (std::size_t j = 0; j < i; ++j) ::sigaction(kSignals[j], &previous[j], nullptr);
      notifier_.reset();
      CloseEnds();
      errno = error;
      Fail("sigaction");
    }
  }
}

QuitSignals::~QuitSignals() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &previous[i], nullptr);
  notifier_.reset();
  CloseEnds();
}

void QuitSignals::Received() {
  unsigned char byte = 0;
  int last = 0;
  while (::read(wakeRead, &byte, 1) == 1) last = byte;
  if (last != 0 && quit_) quit_(Name(last));
}
