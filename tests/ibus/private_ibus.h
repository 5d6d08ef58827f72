// SPDX-License-Identifier: LGPL-2.1-or-later
// A private D-Bus session bus and a private ibus-daemon for one test process,
// in a temporary folder that serves as HOME and every XDG folder. The daemon
// starts no panel, no configuration or emoji program and reads components
// from the one folder given (the build tree's, which names only our engine
// program). stop() ends both, and the engine program that ibus-daemon
// started; both daemons die with the test process if it dies first, and the
// engine program with its daemon.
#pragma once

#include <ibus.h>
#include <sys/types.h>

#include <string>

namespace extrakit::testing {

class PrivateIbus {
public:
    // Starts both daemons and connects this process to the IBus one; false
    // after a failure, with the reason in error().
    bool start(const std::string& component_dir);
    // Ends the daemons and the engine program and removes the folder. Safe
    // to call more than once.
    void stop();
    ~PrivateIbus() { stop(); }

    IBusBus* bus() const { return bus_; }
    const std::string& error() const { return error_; }

private:
    bool fail(const std::string& why);
    bool start_session_bus();
    bool start_ibus_daemon(const std::string& component_dir);

    std::string folder_;
    std::string session_address_;
    std::string ibus_address_;
    pid_t session_bus_pid_ = 0;
    pid_t ibus_pid_ = 0;
    IBusBus* bus_ = nullptr;
    std::string error_;
};

}  // namespace extrakit::testing
