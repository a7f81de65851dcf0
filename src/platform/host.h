#pragma once

namespace velmo {

class Clock;
class DosNames;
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
    DosNames& names;
    HttpClient& http;
};

}  // namespace velmo
