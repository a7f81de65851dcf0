#pragma once

namespace velmo {

class Clock;
class DosNames;
class Drive;
class EndCheck;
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
    EndCheck& ends;  // asked by long work whether the program is to end
};

}  // namespace velmo
