// The size natives and memmove natives of ZorvanLib, one pair per mirrored
// CEF structure, expanded from the generated member tables.
#include <jni.h>

#include <cstddef>
#include <iterator>

#include "cef/cef_capi.h"
#include "mirrors/mirror_copy.h"
#include "org_tessal_vemo_internal_zorvan_lib_ZorvanLib.h"

// Opens the member table of one structure from the generated list. Its kind chooses which natives
// it gets and whether its layout reads a header.
#define ZV_MIRROR_BEGIN(kind, type, mangled, bytes) \
  namespace mirrors {                               \
  constexpr Member k_##type##_members[] = {
// The first character of the stringified Java type becomes the member's type letter.
#define ZV_MIRROR_MEMBER(type, java_type, name) ZV_MEMBER(type, #java_type[0], name),
// Closes the table, then checks at compile time that the structure has the listed size and fits in
// kMaxStructSize. It also checks that the members cover it without gaps and number at most
// kMaxMembers, before defining its constinit Layout.
#define ZV_MIRROR_END(kind, type, mangled, bytes)                                   \
  }                                                                                 \
  ;                                                                                 \
  static_assert(sizeof(type) == (bytes), "size of " #type);                         \
  static_assert(sizeof(type) <= kMaxStructSize, "scratch room for " #type);         \
  static_assert(covers(k_##type##_members, sizeof(type)), "members of " #type);     \
  static_assert(std::size(k_##type##_members) <= kMaxMembers, "members of " #type); \
  constinit Layout k_##type{sizeof(type), k_##type##_members, ZV_HEADER_OF_##kind}; \
  }                                                                                 \
  ZV_NATIVES_OF_##kind(type, mangled, bytes)

// Only handler tables read a base header, through the layout of cef_base_ref_counted_t. Header and
// value structures have none.
#define ZV_HEADER_OF_header nullptr
#define ZV_HEADER_OF_handler &k_cef_base_ref_counted_t
#define ZV_HEADER_OF_value nullptr

// Returns the listed byte count, which the static_assert has already matched to sizeof.
#define ZV_SIZEOF_NATIVE(type, mangled, bytes)                                                  \
  extern "C" JNIEXPORT jint JNICALL                                                             \
      Java_org_tessal_vemo_internal_zorvan_lib_ZorvanLib_##mangled##_1sizeof(JNIEnv*, jclass) { \
    return bytes;                                                                               \
  }

// A header structure gets a layout but no natives of its own.
#define ZV_NATIVES_OF_header(type, mangled, bytes)
// Handlers travel from Java to native: the memmove overload takes a native destination address, a
// Java source object and a size.
#define ZV_NATIVES_OF_handler(type, mangled, bytes)                                                                     \
  ZV_SIZEOF_NATIVE(type, mangled, bytes)                                                                                \
  extern "C" JNIEXPORT void JNICALL                                                                                     \
      Java_org_tessal_vemo_internal_zorvan_lib_ZorvanLib_memmove__JLorg_tessal_vemo_internal_zorvan_lib_##mangled##_2I( \
          JNIEnv* env, jclass, jlong destination, jobject source, jint size) {                                          \
    mirrors::copy_to_native(env, mirrors::k_##type, destination, source, size);                                         \
  }
// Values travel the other way, from a native source address into a Java destination object. The
// mangled names differ by argument order.
#define ZV_NATIVES_OF_value(type, mangled, bytes)                                                                       \
  ZV_SIZEOF_NATIVE(type, mangled, bytes)                                                                                \
  extern "C" JNIEXPORT void JNICALL                                                                                     \
      Java_org_tessal_vemo_internal_zorvan_lib_ZorvanLib_memmove__Lorg_tessal_vemo_internal_zorvan_lib_##mangled##_2JI( \
          JNIEnv* env, jclass, jobject destination, jlong source, jint size) {                                          \
    mirrors::copy_to_java(env, mirrors::k_##type, destination, source, size);                                           \
  }

#include "mirror_tables.inc"
