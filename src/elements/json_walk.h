#pragma once

// The JSON walk, in a module of its own (velmo-json.so) that the program loads on the
// first JSON read: simdjson is a C++ library that needs the shared C++ runtime, which
// the program itself does not load. Only plain C crosses this boundary: no C++ object,
// exception or allocation; faults come back as a status and a text.

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// The module shows these calls alone.
#define VELMO_JSON_CALL __attribute__((visibility("default")))

// Readable bytes the walk needs after the value's last byte.
#define VELMO_JSON_PADDING 64

// How a record's field was written.
enum VelmoJsonForm {
    VelmoJsonAbsent = 0,
    VelmoJsonString,
    VelmoJsonNumber,  // its text as written, checked for the form of a JSON number
    VelmoJsonNull,
    VelmoJsonOther,  // true, false, an array or an object
};

struct VelmoJsonText {
    const char* data;
    size_t size;
    int form;  // a VelmoJsonForm
};

enum VelmoJsonStatus {
    VelmoJsonDone = 0,
    VelmoJsonFault,    // the value is not well-formed: the text says why
    VelmoJsonStopped,  // the walked call asked to stop
    VelmoJsonNoMemory,
};

// The parser's own faults that the reader around the walk finds itself.
enum VelmoJsonFaultKind {
    VelmoJsonTapeFault = 0,
    VelmoJsonNumberFault,
    VelmoJsonEmptyFault,
    VelmoJsonDepthFault,
};

struct VelmoJsonCalls {
    void* context;
    // The slot of `texts` a record's key fills, or -1 for a key no set uses.
    int (*slot)(void* context, const char* key, size_t size);
    // Called once every `between` values walked (counted from walk to walk); anything
    // but 0 stops the walk.
    int (*walked)(void* context);
    unsigned between;
    struct VelmoJsonText* texts;
    size_t slots;
};

struct VelmoJsonWalker;

// A parser kept from value to value; null when there is no memory for it.
VELMO_JSON_CALL struct VelmoJsonWalker* VelmoJsonOpen(void);
VELMO_JSON_CALL void VelmoJsonClose(struct VelmoJsonWalker* walker);

// Walks the object, array or string at bytes[0, length), with `room` readable bytes
// from `bytes` (at least length + VELMO_JSON_PADDING). An object's fields named by a
// slot go to calls->texts, seen in `bytes` or in the walker's buffer until its next
// walk; every other value is checked for its form only. On VelmoJsonFault, `*fault`
// is the parser's text.
VELMO_JSON_CALL int VelmoJsonWalk(struct VelmoJsonWalker* walker, const char* bytes, size_t length,
                                  size_t room, const struct VelmoJsonCalls* calls,
                                  const char** fault);

// The parser's text of a fault kind.
VELMO_JSON_CALL const char* VelmoJsonFaultText(int kind);

#ifdef __cplusplus
}
#endif
