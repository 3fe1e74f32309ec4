/*
 * Copies a Java mirror object's fields into native bytes and back, member by member, using the
 * field IDs from the layout's cache. store and load go through memcpy, so members at any offset
 * are written and read without alignment demands.
 */
#include "mirrors/layout.h"

#include <cstdint>
#include <cstring>

#include "jni_scoped.h"

namespace mirrors {
namespace {

template <typename T>
void store(unsigned char* at, T value) {
  std::memcpy(at, &value, sizeof value);
}

template <typename T>
T load(const unsigned char* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

}  // namespace

bool Layout::read(JNIEnv* env, jobject object, unsigned char* native) {
  FieldIds own;
  const jfieldID* ids = cache_.ids_for(env, object, own);
  if (!ids) return false;
  for (size_t i = 0; i < members_.size(); ++i) {
    const Member& m = members_[i];
    unsigned char* at = native + m.offset;
    switch (m.type) {
      case 'I': {
        const jint value = env->GetIntField(object, ids[i]);
        // An int field filling an 8-byte member is sign-extended: -1 becomes 0xFFFFFFFFFFFFFFFF.
        if (m.size == 8) {
          store<int64_t>(at, value);
        } else {
          store<int32_t>(at, value);
        }
        break;
      }
      case 'J':
        store<int64_t>(at, env->GetLongField(object, ids[i]));
        break;
      case 'C':
        store<uint16_t>(at, env->GetCharField(object, ids[i]));
        break;
      case 'L': {
        const jni::LocalRef<jobject> header(env, env->GetObjectField(object, ids[i]));
        // A null header field leaves the header's bytes as they were. A header that fails to read
        // fails the whole read.
        if (header && !header_->read(env, header.get(), at)) return false;
        break;
      }
    }
  }
  return true;
}

bool Layout::has_fields(JNIEnv* env, jobject object) {
  // True when the object's class has every field of the table, whether the IDs come from the cache
  // or from a fresh lookup.
  FieldIds own;
  return cache_.ids_for(env, object, own) != nullptr;
}

bool Layout::write(JNIEnv* env, jobject object, const unsigned char* native) {
  FieldIds own;
  const jfieldID* ids = cache_.ids_for(env, object, own);
  if (!ids) return false;
  for (size_t i = 0; i < members_.size(); ++i) {
    const Member& m = members_[i];
    const unsigned char* at = native + m.offset;
    switch (m.type) {
      case 'I': {
        // Only the low 32 bits survive: 0x100000002 writes 2.
        const jint value =
            m.size == 8 ? static_cast<jint>(load<uint64_t>(at) & 0xFFFFFFFFu) : load<int32_t>(at);
        env->SetIntField(object, ids[i], value);
        break;
      }
      case 'J':
        env->SetLongField(object, ids[i], load<int64_t>(at));
        break;
      case 'C':
        env->SetCharField(object, ids[i], load<uint16_t>(at));
        break;
      case 'L':
        break;  // no table copied to Java holds a header
    }
  }
  return true;
}

}  // namespace mirrors
