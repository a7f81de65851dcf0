#pragma once

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

namespace velmo {

// The calls of libxml2 that the OMM XML reader uses. The library is loaded on the first
// XML read only: it brings ICU and its start-up code with it, which every run that
// reads no XML (nearly all of them) would otherwise pay for at start.
struct Libxml2Api {
    decltype(&xmlCreatePushParserCtxt) createPushParser;
    decltype(&xmlCtxtUseOptions) useOptions;
    decltype(&xmlParseChunk) parseChunk;
    decltype(&xmlStopParser) stopParser;
    decltype(&xmlFreeParserCtxt) freeParser;
    decltype(&xmlFreeDoc) freeDocument;
    decltype(&xmlSAX2GetLineNumber) lineNumber;
    decltype(&xmlSetGenericErrorFunc) setGenericErrors;
};

// Loads libxml2 the first time and answers its calls; throws Failure (a bulletin that
// cannot be read) when the library or one of its calls cannot be found.
const Libxml2Api& Libxml2();

}  // namespace velmo
