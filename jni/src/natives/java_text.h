// Engine text as Java strings. NewStringUTF reads only the JVM's modified
// UTF-8 and would garble the engine's standard UTF-8 outside the Basic
// Multilingual Plane, so text other than plain ASCII is decoded with
// utils::decode_utf16 (utils/text.h): every UTF-16 code unit the text encodes
// comes back, C0 80 as U+0000 and a lone surrogate's 3-byte form as that
// surrogate, and a byte that begins no sequence becomes U+FFFD.
#pragma once

#include <jni.h>

#include <cstddef>

#include "zorvan_vemo.h"

namespace natives {

// The Java string of `length` bytes at `text`; "" for a null text. Null, with
// OutOfMemoryError pending, when the JVM cannot make the string.
jstring java_string(JNIEnv* env, const char* text, size_t length);

// The text of a user-free string of the engine, which is then freed; null
// for a null string.
jstring take_user_free(JNIEnv* env, cef_string_userfree_utf8_t string);

}  // namespace natives
