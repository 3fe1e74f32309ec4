/*
 * Turns a process message into bytes for the IPC channel and back: the name as u16 text, a u32
 * argument count, then each argument as a u32 value type followed by its payload.
 * write_process_message and read_process_message must stay in step, because the reader takes
 * fields in exactly the writer's order. Booleans travel as i32, doubles as f64 and strings as u16
 * text. Any other argument kind, nested lists included, is written as a bare VTYPE_NULL tag with
 * no payload, so it arrives as null.
 */
#include "ipc/process_message_codec.h"

#include "ref.h"
#include "string_util.h"

namespace cefwork::ipc {

void write_process_message(Writer& out, cef_process_message_t* message) {
  cef_string_userfree_t name = message->get_name(message);
  out.u16(view(name));
  // The name comes back as userfree memory, so it is freed once the writer has copied it.
  cef_string_userfree_utf16_free(name);
  const Ref<cef_list_value_t> args =
      Ref<cef_list_value_t>::adopt(message->get_argument_list(message));
  // A message that has no argument list is written with zero arguments.
  const size_t size = args ? args->get_size(args.get()) : 0;
  out.u32(static_cast<uint32_t>(size));
  for (size_t i = 0; i < size; ++i) {
    const cef_value_type_t type = args->get_type(args.get(), i);
    switch (type) {
      case VTYPE_BOOL:
        out.u32(type).i32(args->get_bool(args.get(), i));
        break;
      case VTYPE_INT:
        out.u32(type).i32(args->get_int(args.get(), i));
        break;
      case VTYPE_DOUBLE:
        out.u32(type).f64(args->get_double(args.get(), i));
        break;
      case VTYPE_STRING: {
        cef_string_userfree_t s = args->get_string(args.get(), i);
        out.u32(type).u16(view(s));
        cef_string_userfree_utf16_free(s);
        break;
      }
      default:
        out.u32(VTYPE_NULL);
        break;
    }
  }
}

cef_process_message_t* read_process_message(Reader& in) {
  cef_string_t name{};
  assign(&name, in.u16());
  cef_process_message_t* message = cef_process_message_create(&name);
  cef_string_utf16_clear(&name);
  if (!message) return nullptr;
  const Ref<cef_list_value_t> args =
      Ref<cef_list_value_t>::adopt(message->get_argument_list(message));
  const uint32_t size = in.u32();
  // Rejects a stream that ended before the count, and any count above 1 << 20 (1048576), so a
  // corrupt count cannot size a huge list; every failure path drops the message's reference.
  if (!args || !in.ok() || size > (1u << 20)) {
    cefwork::release(message);
    return nullptr;
  }
  args->set_size(args.get(), size);
  // Reading stops at the first reader error, and the check after the loop then discards the
  // half-filled message.
  for (uint32_t i = 0; i < size && in.ok(); ++i) {
    // An unknown tag reads no payload and stores null at that index.
    switch (in.u32()) {
      case VTYPE_BOOL:
        args->set_bool(args.get(), i, in.i32());
        break;
      case VTYPE_INT:
        args->set_int(args.get(), i, in.i32());
        break;
      case VTYPE_DOUBLE:
        args->set_double(args.get(), i, in.f64());
        break;
      case VTYPE_STRING: {
        cef_string_t s{};
        assign(&s, in.u16());
        args->set_string(args.get(), i, &s);
        cef_string_utf16_clear(&s);
        break;
      }
      default:
        args->set_null(args.get(), i);
        break;
    }
  }
  if (!in.ok()) {
    cefwork::release(message);
    return nullptr;
  }
  return message;
}

}  // namespace cefwork::ipc
