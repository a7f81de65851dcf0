#pragma once

namespace velmo {

class Clock;
class DosNames;
class Drive;
class HttpClient;
class Printer;
class ProcessRunner;
class Terminal;

// The host services the program runs on; tests replace each of them.
struct Host {
    Terminal& terminal;
    Clock& clock;
    Printer& printer;
    ProcessRunner& processes;
    Drive& drive;  // the files, which names lead into
    DosNames& names;
    HttpClient& http;
};

}  // namespace velmo
