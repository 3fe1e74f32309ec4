// The constants that the Java host takes from generated classes, checked at
// compile time against what they stand for: CefLayout's sizes and offsets
// (layout entries of jni/mirrors/cef_mirrors.txt) against our CEF
// declarations, ValueKind's numbers (jni/mirrors/value_kinds.txt) against
// ReturnType.
#include <cstddef>

#include "cef/cef_capi.h"
#include "socket/return_type.h"

#define ZV_LAYOUT_SIZE(type, bytes) static_assert(sizeof(type) == (bytes), "size of " #type);
#define ZV_LAYOUT_OFFSET(type, member, offset) \
  static_assert(offsetof(type, member) == (offset), "offset of " #type "::" #member);
#include "cef_layouts.inc"

#define ZV_VALUE_KIND(number, kind) \
  static_assert(ReturnType::kind == (number), "ReturnType::" #kind " is not value kind " #number);
// The table's kinds are 0 to count - 1: ReturnType names no kind beyond them.
#define ZV_VALUE_KIND_COUNT(count)                                 \
  static_assert(ReturnType::from((count)-1).byte() == (count)-1 && \
                    ReturnType::from(count) == ReturnType::Error,  \
                "ReturnType has kinds that jni/mirrors/value_kinds.txt lacks");
#include "value_kinds.inc"
