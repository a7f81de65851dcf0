#include "platform/libxml2_api.h"

#include <string>

#include "platform/failure.h"
#include "platform/loaded_library.h"

namespace velmo {

namespace {

// The soname of the libxml2 ABI the headers describe (Debian's libxml2).
constexpr const char* Libxml2Name = "libxml2.so.2";

[[noreturn]] void LoadFailure(const std::string& what) {
    throw Failure::Worded(FailureKind::BadBulletin, "XML: libxml2 cannot be loaded: " + what);
}

Libxml2Api Load() {
    // Never unloaded: libxml2 keeps global state from xmlInitParser on.
    const LoadedLibrary library(Libxml2Name, LoadFailure);
    decltype(&xmlInitParser) initParser = nullptr;
    library.Find(initParser, "xmlInitParser");
    Libxml2Api api{};
    library.Find(api.createPushParser, "xmlCreatePushParserCtxt");
    library.Find(api.useOptions, "xmlCtxtUseOptions");
    library.Find(api.parseChunk, "xmlParseChunk");
    library.Find(api.stopParser, "xmlStopParser");
    library.Find(api.freeParser, "xmlFreeParserCtxt");
    library.Find(api.freeDocument, "xmlFreeDoc");
    library.Find(api.lineNumber, "xmlSAX2GetLineNumber");
    library.Find(api.setGenericErrors, "xmlSetGenericErrorFunc");
    // Once, before the first parser, as the library asks of programs that may use it
    // from more than one place.
    initParser();
    return api;
}

}  // namespace

const Libxml2Api& Libxml2() {
    // A failed load throws out of the initialiser, so the next read tries again.
    static const Libxml2Api api = Load();
    return api;
}

}  // namespace velmo
