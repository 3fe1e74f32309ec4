// cef_v8value_create_* and the context queries of the C API. Primitives
// need no context; objects, arrays and functions are made in the current
// one and are null outside any, as in CEF.

#include <algorithm>

#include "cef/cef_capi.h"
#include "string_util.h"
#include "v8/js_util.h"
#include "v8/v8_context.h"
#include "v8/v8_function.h"
#include "v8/v8_value.h"

using cefwork::V8Context;
using cefwork::V8Value;

namespace {

// A null value passes through as null. Otherwise the value goes through user_created(), and the
// caller gets the C struct of the result.
cef_v8value_t* user_value(V8Value* value) { return value ? &value->user_created()->cef : nullptr; }

}  // namespace

extern "C" {

CEF_EXPORT cef_v8value_t* cef_v8value_create_undefined(void) {
  return user_value(V8Value::make_undefined());
}
CEF_EXPORT cef_v8value_t* cef_v8value_create_null(void) { return user_value(V8Value::make_null()); }
// Any nonzero int counts as true.
CEF_EXPORT cef_v8value_t* cef_v8value_create_bool(int value) {
  return user_value(V8Value::make_bool(value != 0));
}
// Both int32 and uint32 inputs become doubles, and each fits exactly, so 4294967295 stays
// 4294967295.
CEF_EXPORT cef_v8value_t* cef_v8value_create_int(int32_t value) {
  return user_value(V8Value::make_number(value));
}
CEF_EXPORT cef_v8value_t* cef_v8value_create_uint(uint32_t value) {
  return user_value(V8Value::make_number(value));
}
CEF_EXPORT cef_v8value_t* cef_v8value_create_double(double value) {
  return user_value(V8Value::make_number(value));
}

CEF_EXPORT cef_v8value_t* cef_v8value_create_string(const cef_string_t* value) {
  return user_value(V8Value::make_string(cefwork::view(value)));
}

// The array starts empty and only its length is then set, so 5 gives five holes. A negative length
// is clamped to 0, so -3 gives an empty array.
CEF_EXPORT cef_v8value_t* cef_v8value_create_array(int length) {
  V8Context* context = V8Context::current();
  // Arrays, objects and functions need a current context, and outside one the result is null.
  if (!context) return nullptr;
  JSContextRef js = context->js();
  JSObjectRef array = JSObjectMakeArray(js, 0, nullptr, nullptr);
  if (!array) return nullptr;
  cefwork::js::String key("length");
  JSObjectSetProperty(js, array, key.get(), JSValueMakeNumber(js, std::max(length, 0)),
                      kJSPropertyAttributeNone, nullptr);
  return user_value(V8Value::from_js(js, array));
}

CEF_EXPORT cef_v8value_t* cef_v8value_create_object(cef_v8accessor_t* accessor,
                                                    cef_v8interceptor_t* interceptor) {
  // Accessors and interceptors are not supported; their references are
  // taken over and dropped.
  cefwork::release(accessor);
  cefwork::release(interceptor);
  V8Context* context = V8Context::current();
  if (!context) return nullptr;
  // A null class gives a plain object with no private data.
  return user_value(V8Value::from_js(context->js(), JSObjectMake(context->js(), nullptr, nullptr)));
}

CEF_EXPORT cef_v8value_t* cef_v8value_create_function(const cef_string_t* name,
                                                      cef_v8handler_t* handler) {
  V8Context* context = V8Context::current();
  // A null handler has no reference to drop. A non-null handler is released on the no-context path
  // below, so its reference is not lost there.
  if (!handler) return nullptr;
  if (!context) {
    cefwork::release(handler);
    return nullptr;
  }
  // The function takes over the handler's reference and releases it when script is done with the
  // function.
  JSObjectRef function =
      cefwork::make_handler_function(context->js(), cefwork::view(name), handler);
  return user_value(V8Value::from_js(context->js(), function));
}

// Hands out the current context through share(), or null when no context is current.
CEF_EXPORT cef_v8context_t* cef_v8context_get_current_context(void) {
  V8Context* context = V8Context::current();
  return context ? context->share() : nullptr;
}

CEF_EXPORT cef_v8context_t* cef_v8context_get_entered_context(void) {
  // Entered and current contexts are not told apart, so both queries return the same result.
  return cef_v8context_get_current_context();
}

// Returns 1 while a V8Context is current and 0 otherwise.
CEF_EXPORT int cef_v8context_in_context(void) { return V8Context::current() != nullptr; }

}  // extern "C"
