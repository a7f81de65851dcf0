/*
 * Starts a Python HTTP or HTTPS server for a test and gives the test its address and its request
 * log. The constructor clears the proxy settings, forks the script and waits until the child
 * prints its port on a pipe; only then does the object exist. Passing a certificate from
 * MakeTestCertificate switches the scheme to https. Requests are read back from a log file in the
 * served folder, and the destructor kills and reaps the child.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_drive.h"

namespace velmo::testing {

// Whether a program is found on PATH.
inline bool ProgramOnPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "";
    while (!rest.empty()) {
        // For "/usr/bin:/bin" the first pass finds 8 and leaves "/bin"; the second finds npos,
        // takes the whole rest and empties it, which ends the loop.
        const size_t end = rest.find(':');
        const std::filesystem::path candidate =
            std::filesystem::path(std::string(rest.substr(0, end))) / std::string(name);
        if (::access(candidate.c_str(), X_OK) == 0)
            return true;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return false;
}

// The proxy variables would send a test's requests elsewhere: none reach any address
// but 127.0.0.1.
inline void KeepRequestsLocal() {
    // These changes hold for the whole process and are not undone afterwards. CURL_CA_BUNDLE names
    // no proxy, but it can replace the certificates curl trusts.
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy",
                             "ALL_PROXY", "CURL_CA_BUNDLE"})
        ::unsetenv(name);
    ::setenv("no_proxy", "127.0.0.1", 1);
    ::setenv("NO_PROXY", "127.0.0.1", 1);
}

// A certificate for 127.0.0.1 and its key, made with openssl for one test.
struct TestCertificate {
    std::filesystem::path certificate;
    std::filesystem::path key;
};

inline TestCertificate MakeTestCertificate(const std::filesystem::path& folder) {
    TestCertificate made{folder / "server.pem", folder / "server.key"};
    // -nodes leaves the key unencrypted, so nothing stops to ask for a passphrase. The
    // subjectAltName entry is there because clients match an IP address against it.
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
        " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        made.key.string() + "' -out '" + made.certificate.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("openssl could not make a certificate");
    return made;
}

// tests/support/bulletin_server.py on a port of its own, serving the files of a folder
// and its canned answers (see the script), and logging every request it receives.
// Ended with the object, and with the test process if that dies first.
class BulletinServer {
  public:
    static bool Available() { return ProgramOnPath("python3"); }

    explicit BulletinServer(const std::filesystem::path& root,
                            const std::optional<TestCertificate>& tls = std::nullopt)
        : log_(root / "requests.log"), scheme_(tls ? "https" : "http") {
        KeepRequestsLocal();
        const std::string script =
            std::string(VELMO_SOURCE_DIR) + "/tests/support/bulletin_server.py";
        std::vector<std::string> arguments = {"python3",     script,  "--root",
                                              root.string(), "--log", log_.string()};
        if (tls) {
            arguments.insert(arguments.end(),
                             {"--cert", tls->certificate.string(), "--key", tls->key.string()});
        }
        // The pointers lead into the strings of `arguments`, so that vector must not change from
        // here until the exec.
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        int pipeEnds[2];
        // Close-on-exec keeps both pipe ends out of the Python program; dup2 clears the flag on
        // its copy, so only standard output stays open there.
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe for the server");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::dup2(pipeEnds[1], STDOUT_FILENO);
            ::execvp("python3", argv.data());
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        // The parent has closed its own write end first, so a child that dies early gives end of
        // file here instead of a full wait.
        port_ = ReadPort(pipeEnds[0]);
        ::close(pipeEnds[0]);
        if (port_ <= 0) {
            // A constructor that throws never reaches the destructor, so the child must be ended
            // here. After a failed fork pid_ is -1 and this does nothing.
            Stop();
            throw std::runtime_error("the bulletin server did not start");
        }
    }
    ~BulletinServer() { Stop(); }
    // A copy would hold the same pid, and both objects would try to end that process.
    BulletinServer(const BulletinServer&) = delete;
    BulletinServer& operator=(const BulletinServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT" and the path.
    std::string Url(std::string_view path) const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }
    // One JSON line a request received, in order.
    std::vector<std::string> Requests() const {
        // "a\nb\n" gives "a" and "b": start reaches 4, the size, so no empty last line is added. A
        // missing log gives an empty list.
        std::vector<std::string> lines;
        if (!std::filesystem::exists(log_))
            return lines;
        const std::string text = ReadHostFile(log_);
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

  private:
    static int ReadPort(int descriptor) {
        std::string line;
        pollfd wanted{descriptor, POLLIN, 0};
        // The 10 seconds apply to each wait, not to the total. The loop goes on until a newline
        // because the number may arrive in pieces.
        while (line.find('\n') == std::string::npos && ::poll(&wanted, 1, 10000) > 0) {
            char buffer[64];
            const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
            if (count <= 0)
                break;
            line.append(buffer, static_cast<size_t>(count));
        }
        // "8123\n" gives 8123; without a newline the result is 0, which the constructor treats as
        // a failed start.
        return line.find('\n') == std::string::npos ? 0 : std::atoi(line.c_str());
    }
    void Stop() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        // Makes a second call harmless, since the pid may belong to another process once the child
        // is reaped.
        pid_ = -1;
    }

    std::filesystem::path log_;
    std::string scheme_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace velmo::testing
