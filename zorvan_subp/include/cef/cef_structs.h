// Structures of the CEF C API (branch 3809, 64-bit layouts). Each begins
// with its size member or its cef_base_ref_counted_t; every member function
// takes its own structure as the first argument.
#pragma once

#include "cef/cef_types.h"

extern "C" {

// 40 bytes
struct _cef_base_ref_counted_t {
  // This 8-byte field plus four 8-byte function pointers gives the 40 bytes. The field holds the
  // sizeof of the whole structure that embeds this base, so the library can tell how many members
  // follow.
  size_t size;
  // Every member function here receives a base pointer. Because base is the first member of each
  // ref-counted structure, that address equals the outer structure's address, so an implementation
  // can cast back to reach its own fields.
  void(CEF_CALLBACK *add_ref)(cef_base_ref_counted_t *);
  // Unlike add_ref, release returns an int, so the caller learns something from the call itself.
  // The two has_ functions only inspect the count and change nothing.
  int(CEF_CALLBACK *release)(cef_base_ref_counted_t *);
  int(CEF_CALLBACK *has_one_ref)(cef_base_ref_counted_t *);
  int(CEF_CALLBACK *has_at_least_one_ref)(cef_base_ref_counted_t *);
};

// 8 bytes
struct _cef_main_args_t {
  // A single handle-sized member keeps the structure 8 bytes wide. cef_execute_process and
  // cef_initialize both take it by const pointer as their first argument.
  cef_instance_handle_t instance;
};

// 96 bytes
struct _cef_window_info_t {
  // The 96 bytes work out as follows. After this 4-byte field, 4 bytes of padding put window_name
  // at 8; with a 24-byte cef_string_t the next five ints end at 52. Padding to 56 aligns
  // parent_window, then menu sits at 64, the three ints end at 84, and padding puts window at 88.
  uint32_t ex_style;
  // The string is embedded by value rather than pointed to. Its storage belongs to whoever fills
  // this structure, and cef_browser_host_create_browser reads it through the const pointer.
  cef_string_t window_name;
  uint32_t style;
  int x;
  int y;
  int width;
  int height;
  // parent_window and window are handle types, 8 bytes each on these 64-bit layouts. Each forces
  // 8-byte alignment, which is where the padding before them comes from.
  cef_window_handle_t parent_window;
  cef_menu_handle_t menu;
  // These three ints sit back to back at 72, 76 and 80. Moving one of them between the handle
  // members would add padding and change the 96-byte total.
  int windowless_rendering_enabled;
  int shared_texture_enabled;
  int external_begin_frame_enabled;
  cef_window_handle_t window;
};

// 432 bytes
struct _cef_settings_t {
  // This is the first member, expected to hold sizeof(cef_settings_t), which is 432 in this
  // layout. It plays the same role as the size field of the ref-counted base.
  size_t size;
  // no_sandbox is followed by 4 bytes of padding, so the first string starts at 16. Each string
  // here takes 24 bytes.
  int no_sandbox;
  cef_string_t browser_subprocess_path;
  cef_string_t framework_dir_path;
  cef_string_t main_bundle_path;
  // These four ints fill offsets 88 to 104, so the strings after them stay 8-byte aligned without
  // padding.
  int multi_threaded_message_loop;
  int external_message_pump;
  int windowless_rendering_enabled;
  int command_line_args_disabled;
  cef_string_t cache_path;
  cef_string_t root_cache_path;
  cef_string_t user_data_path;
  int persist_session_cookies;
  int persist_user_preferences;
  cef_string_t user_agent;
  cef_string_t product_version;
  cef_string_t locale;
  cef_string_t log_file;
  // log_severity takes 4 bytes plus 4 of padding. The 432 total sums as 8 + 8 + 72 + 16 + 72 + 8 +
  // 96 + 8 + 72 + 20 + 4 + 48.
  cef_log_severity_t log_severity;
  cef_string_t javascript_flags;
  cef_string_t resources_dir_path;
  cef_string_t locales_dir_path;
  int pack_loading_disabled;
  // The port travels as a plain signed int. Any range check belongs to the code that fills or
  // reads this structure.
  int remote_debugging_port;
  int uncaught_exception_stack_size;
  int ignore_certificate_errors;
  int enable_net_security_expiration;
  // At 380, background_color brings the running total to 384, a multiple of 8. The two trailing
  // strings therefore follow without padding.
  cef_color_t background_color;
  cef_string_t accept_language_list;
  // The last member ends exactly at 432, leaving no tail padding. A member appended after it must
  // come with a matching change to the size stored in the first field.
  cef_string_t application_client_id_for_file_scanning;
};

// 296 bytes
struct _cef_browser_settings_t {
  // The 296 bytes sum as 8 for size, 4 plus 4 padding for the frame rate, six strings (144), four
  // ints (16), one string (24), seventeen 4-byte states (68), a 4-byte color and a final string
  // (24).
  size_t size;
  int windowless_frame_rate;
  // The six font-family strings start at 16 and run to 160. Their order fixes which family each
  // slot names for the reader.
  cef_string_t standard_font_family;
  cef_string_t fixed_font_family;
  cef_string_t serif_font_family;
  cef_string_t sans_serif_font_family;
  cef_string_t cursive_font_family;
  cef_string_t fantasy_font_family;
  int default_font_size;
  int default_fixed_font_size;
  int minimum_font_size;
  int minimum_logical_font_size;
  cef_string_t default_encoding;
  // From here seventeen cef_state_t members follow in a row, 68 bytes in all. Their position, not
  // their name, decides which setting the library reads from each slot.
  cef_state_t remote_fonts;
  cef_state_t javascript;
  cef_state_t javascript_close_windows;
  cef_state_t javascript_access_clipboard;
  cef_state_t javascript_dom_paste;
  cef_state_t plugins;
  cef_state_t universal_access_from_file_urls;
  cef_state_t file_access_from_file_urls;
  cef_state_t web_security;
  cef_state_t image_loading;
  cef_state_t image_shrink_standalone_to_fit;
  cef_state_t text_area_resize;
  cef_state_t tab_to_links;
  cef_state_t local_storage;
  cef_state_t databases;
  cef_state_t application_cache;
  cef_state_t webgl;
  // background_color ends at 272, a multiple of 8. accept_language_list therefore needs no padding
  // and the structure closes at 296.
  cef_color_t background_color;
  cef_string_t accept_language_list;
};

// 32 bytes
struct _cef_time_t {
  // Eight 4-byte ints with no padding make up the 32 bytes. get_date_value and the download item's
  // time members return this structure by value, so its size is part of those calls' binary
  // interface.
  int year;
  int month;
  int day_of_week;
  int day_of_month;
  int hour;
  int minute;
  int second;
  int millisecond;
};

// 208 bytes
struct _cef_cookie_t {
  // The four strings take the first 96 bytes. secure and httponly then fill offsets 96 to 104.
  cef_string_t name;
  cef_string_t value;
  cef_string_t domain;
  cef_string_t path;
  int secure;
  int httponly;
  // Each embedded cef_time_t is 32 bytes with 4-byte alignment. creation sits at 104 and
  // last_access at 136, with no padding between them.
  cef_time_t creation;
  cef_time_t last_access;
  // has_expires sits at 168 and expires at 172 to 204. Because the strings need 8-byte alignment,
  // 4 bytes of tail padding round the size up to 208.
  int has_expires;
  cef_time_t expires;
};

// 28 bytes
struct _cef_key_event_t {
  // type and modifiers are both 4 bytes. The three ints that follow therefore start at offset 8
  // and end at 20.
  cef_key_event_type_t type;
  uint32_t modifiers;
  int windows_key_code;
  int native_key_code;
  int is_system_key;
  // The two cef_char16_t members are 2 bytes each and share the 4-byte slot at 20.
  // focus_on_editable_field lands at 24 and the total stays at 28 with 4-byte alignment.
  cef_char16_t character;
  cef_char16_t unmodified_character;
  int focus_on_editable_field;
};

// 48 bytes
struct _cef_popup_features_t {
  // Twelve ints and no padding make the 48 bytes. Each coordinate or dimension is directly
  // followed by its ...Set companion.
  int x;
  int xSet;
  int y;
  int ySet;
  int width;
  int widthSet;
  int height;
  int heightSet;
  int menuBarVisible;
  int statusBarVisible;
  int toolBarVisible;
  int scrollbarsVisible;
};

// 16 bytes
struct _cef_rect_t {
  // Four ints make the 16 bytes. Width and height are signed here, so nothing in the type stops a
  // negative value.
  int x;
  int y;
  int width;
  int height;
};

// 8 bytes
struct _cef_point_t {
  // cef_point_t and cef_size_t are both two ints. show_dev_tools takes a point, and on_auto_resize
  // and set_auto_resize_enabled take sizes, each by const pointer.
  int x;
  int y;
};

// 8 bytes
struct _cef_size_t {
  int width;
  int height;
};

// 80 bytes
struct _cef_app_t {
  // Five function pointers after the 40-byte base give the 80 bytes. With base first, a cef_app_t
  // pointer can be passed wherever a cef_base_ref_counted_t pointer is expected.
  cef_base_ref_counted_t base;
  // Every member takes the app itself as its first argument, as in every structure here. That is
  // how a C implementation finds its own state behind the shared table layout.
  void(CEF_CALLBACK *on_before_command_line_processing)(cef_app_t *, const cef_string_t *,
                                                        cef_command_line_t *);
  void(CEF_CALLBACK *on_register_custom_schemes)(cef_app_t *, cef_scheme_registrar_t *);
  // Each of the three getters hands back a separate ref-counted handler structure. That handler is
  // reached only through this table, so the getter must return it each time it is asked.
  cef_resource_bundle_handler_t *(CEF_CALLBACK *get_resource_bundle_handler)(cef_app_t *);
  cef_browser_process_handler_t *(CEF_CALLBACK *get_browser_process_handler)(cef_app_t *);
  cef_render_process_handler_t *(CEF_CALLBACK *get_render_process_handler)(cef_app_t *);
};

// 80 bytes
struct _cef_browser_process_handler_t {
  // The 80 bytes here are again the 40-byte base plus five function pointers.
  cef_base_ref_counted_t base;
  void(CEF_CALLBACK *on_context_initialized)(cef_browser_process_handler_t *);
  void(CEF_CALLBACK *on_before_child_process_launch)(cef_browser_process_handler_t *,
                                                     cef_command_line_t *);
  void(CEF_CALLBACK *on_render_process_thread_created)(cef_browser_process_handler_t *,
                                                       cef_list_value_t *);
  cef_print_handler_t *(CEF_CALLBACK *get_print_handler)(cef_browser_process_handler_t *);
  // The int64_t carries a delay for the next pump. This member works together with
  // external_message_pump in the settings and with the exported cef_do_message_loop_work.
  void(CEF_CALLBACK *on_schedule_message_pump_work)(cef_browser_process_handler_t *, int64_t);
};

// 120 bytes
struct _cef_render_process_handler_t {
  // The 120 bytes are the 40-byte base plus ten function pointers.
  cef_base_ref_counted_t base;
  void(CEF_CALLBACK *on_render_thread_created)(cef_render_process_handler_t *, cef_list_value_t *);
  void(CEF_CALLBACK *on_web_kit_initialized)(cef_render_process_handler_t *);
  void(CEF_CALLBACK *on_browser_created)(cef_render_process_handler_t *, cef_browser_t *,
                                         cef_dictionary_value_t *);
  void(CEF_CALLBACK *on_browser_destroyed)(cef_render_process_handler_t *, cef_browser_t *);
  cef_load_handler_t *(CEF_CALLBACK *get_load_handler)(cef_render_process_handler_t *);
  // on_context_created and on_context_released get the same browser, frame and context triple.
  // Code that keeps per-context state can pair the two calls by that context.
  void(CEF_CALLBACK *on_context_created)(cef_render_process_handler_t *, cef_browser_t *,
                                         cef_frame_t *, cef_v8context_t *);
  void(CEF_CALLBACK *on_context_released)(cef_render_process_handler_t *, cef_browser_t *,
                                          cef_frame_t *, cef_v8context_t *);
  void(CEF_CALLBACK *on_uncaught_exception)(cef_render_process_handler_t *, cef_browser_t *,
                                            cef_frame_t *, cef_v8context_t *, cef_v8exception_t *,
                                            cef_v8stack_trace_t *);
  void(CEF_CALLBACK *on_focused_node_changed)(cef_render_process_handler_t *, cef_browser_t *,
                                              cef_frame_t *, cef_domnode_t *);
  // The int result reports whether the message was handled. The cef_process_id_t argument tells
  // which process sent it; the client structure has a member of the same name and shape.
  int(CEF_CALLBACK *on_process_message_received)(cef_render_process_handler_t *, cef_browser_t *,
                                                 cef_frame_t *, cef_process_id_t,
                                                 cef_process_message_t *);
};

// 160 bytes
struct _cef_client_t {
  // The 160 bytes are the 40-byte base plus fourteen handler getters and one message callback.
  cef_base_ref_counted_t base;
  cef_audio_handler_t *(CEF_CALLBACK *get_audio_handler)(cef_client_t *);
  cef_context_menu_handler_t *(CEF_CALLBACK *get_context_menu_handler)(cef_client_t *);
  cef_dialog_handler_t *(CEF_CALLBACK *get_dialog_handler)(cef_client_t *);
  cef_display_handler_t *(CEF_CALLBACK *get_display_handler)(cef_client_t *);
  cef_download_handler_t *(CEF_CALLBACK *get_download_handler)(cef_client_t *);
  cef_drag_handler_t *(CEF_CALLBACK *get_drag_handler)(cef_client_t *);
  cef_find_handler_t *(CEF_CALLBACK *get_find_handler)(cef_client_t *);
  cef_focus_handler_t *(CEF_CALLBACK *get_focus_handler)(cef_client_t *);
  cef_jsdialog_handler_t *(CEF_CALLBACK *get_jsdialog_handler)(cef_client_t *);
  cef_keyboard_handler_t *(CEF_CALLBACK *get_keyboard_handler)(cef_client_t *);
  cef_life_span_handler_t *(CEF_CALLBACK *get_life_span_handler)(cef_client_t *);
  cef_load_handler_t *(CEF_CALLBACK *get_load_handler)(cef_client_t *);
  cef_render_handler_t *(CEF_CALLBACK *get_render_handler)(cef_client_t *);
  cef_request_handler_t *(CEF_CALLBACK *get_request_handler)(cef_client_t *);
  // This has the same argument list as the render-side member, apart from its own first argument.
  // That lets one message format serve both directions.
  int(CEF_CALLBACK *on_process_message_received)(cef_client_t *, cef_browser_t *, cef_frame_t *,
                                                 cef_process_id_t, cef_process_message_t *);
};

// 72 bytes
struct _cef_context_menu_handler_t {
  // The 72 bytes are the 40-byte base plus four function pointers.
  cef_base_ref_counted_t base;
  void(CEF_CALLBACK *on_before_context_menu)(cef_context_menu_handler_t *, cef_browser_t *,
                                             cef_frame_t *, cef_context_menu_params_t *,
                                             cef_menu_model_t *);
  // run_context_menu gets a cef_run_context_menu_callback_t. Its cont and cancel members let the
  // menu be resolved after this call has returned.
  int(CEF_CALLBACK *run_context_menu)(cef_context_menu_handler_t *, cef_browser_t *, cef_frame_t *,
                                      cef_context_menu_params_t *, cef_menu_model_t *,
                                      cef_run_context_menu_callback_t *);
  // The int after the params is the command chosen. The cef_event_flags_t value carries the
  // modifiers in effect at the time.
  int(CEF_CALLBACK *on_context_menu_command)(cef_context_menu_handler_t *, cef_browser_t *,
                                             cef_frame_t *, cef_context_menu_params_t *, int,
                                             cef_event_flags_t);
  void(CEF_CALLBACK *on_context_menu_dismissed)(cef_context_menu_handler_t *, cef_browser_t *,
                                                cef_frame_t *);
};

// 48 bytes
struct _cef_cookie_visitor_t {
  cef_base_ref_counted_t base;
  // The return value decides whether the walk goes on. The two ints give the position and total,
  // and the int pointer lets the visitor ask for the current cookie to be deleted.
  int(CEF_CALLBACK *visit)(cef_cookie_visitor_t *, const cef_cookie_t *, int, int, int *);
};

// 112 bytes
struct _cef_display_handler_t {
  // The 112 bytes are the 40-byte base plus nine function pointers.
  cef_base_ref_counted_t base;
  void(CEF_CALLBACK *on_address_change)(cef_display_handler_t *, cef_browser_t *, cef_frame_t *,
                                        const cef_string_t *);
  void(CEF_CALLBACK *on_title_change)(cef_display_handler_t *, cef_browser_t *,
                                      const cef_string_t *);
  void(CEF_CALLBACK *on_favicon_urlchange)(cef_display_handler_t *, cef_browser_t *,
                                           cef_string_list_t);
  void(CEF_CALLBACK *on_fullscreen_mode_change)(cef_display_handler_t *, cef_browser_t *, int);
  int(CEF_CALLBACK *on_tooltip)(cef_display_handler_t *, cef_browser_t *, cef_string_t *);
  void(CEF_CALLBACK *on_status_message)(cef_display_handler_t *, cef_browser_t *,
                                        const cef_string_t *);
  // on_console_message receives the severity, the message text, the source string and an int line.
  // Its int result is what the library reads back.
  int(CEF_CALLBACK *on_console_message)(cef_display_handler_t *, cef_browser_t *,
                                        cef_log_severity_t, const cef_string_t *,
                                        const cef_string_t *, int);
  // The size arrives by const pointer, so the handler reads it but cannot change it through this
  // argument.
  int(CEF_CALLBACK *on_auto_resize)(cef_display_handler_t *, cef_browser_t *, const cef_size_t *);
  void(CEF_CALLBACK *on_loading_progress_change)(cef_display_handler_t *, cef_browser_t *, double);
};

// 56 bytes
struct _cef_download_handler_t {
  cef_base_ref_counted_t base;
  // on_before_download receives a cef_before_download_callback_t. Its cont member, further below,
  // takes a path and an int, so the choice can be made later.
  void(CEF_CALLBACK *on_before_download)(cef_download_handler_t *, cef_browser_t *,
                                         cef_download_item_t *, const cef_string_t *,
                                         cef_before_download_callback_t *);
  void(CEF_CALLBACK *on_download_updated)(cef_download_handler_t *, cef_browser_t *,
                                          cef_download_item_t *, cef_download_item_callback_t *);
};

// 64 bytes
struct _cef_focus_handler_t {
  // The 64 bytes are the 40-byte base plus three function pointers.
  cef_base_ref_counted_t base;
  void(CEF_CALLBACK *on_take_focus)(cef_focus_handler_t *, cef_browser_t *, int);
  int(CEF_CALLBACK *on_set_focus)(cef_focus_handler_t *, cef_browser_t *, cef_focus_source_t);
  void(CEF_CALLBACK *on_got_focus)(cef_focus_handler_t *, cef_browser_t *);
};

// 72 bytes
struct _cef_jsdialog_handler_t {
  cef_base_ref_counted_t base;
  // The trailing int pointer is an output the handler writes. The dialog's outcome goes through
  // the cef_jsdialog_callback_t, whose cont takes an int and a string.
  int(CEF_CALLBACK *on_jsdialog)(cef_jsdialog_handler_t *, cef_browser_t *, const cef_string_t *,
                                 cef_jsdialog_type_t, const cef_string_t *, const cef_string_t *,
                                 cef_jsdialog_callback_t *, int *);
  int(CEF_CALLBACK *on_before_unload_dialog)(cef_jsdialog_handler_t *, cef_browser_t *,
                                             const cef_string_t *, int, cef_jsdialog_callback_t *);
  void(CEF_CALLBACK *on_reset_dialog_state)(cef_jsdialog_handler_t *, cef_browser_t *);
  void(CEF_CALLBACK *on_dialog_closed)(cef_jsdialog_handler_t *, cef_browser_t *);
};

// 56 bytes
struct _cef_keyboard_handler_t {
  cef_base_ref_counted_t base;
  // on_pre_key_event has one more int pointer than on_key_event, an output the handler fills in.
  // Otherwise both take the same event and native message.
  int(CEF_CALLBACK *on_pre_key_event)(cef_keyboard_handler_t *, cef_browser_t *,
                                      const cef_key_event_t *, cef_event_handle_msg_t *, int *);
  int(CEF_CALLBACK *on_key_event)(cef_keyboard_handler_t *, cef_browser_t *,
                                  const cef_key_event_t *, cef_event_handle_msg_t *);
};

// 72 bytes
struct _cef_life_span_handler_t {
  cef_base_ref_counted_t base;
  // Besides its inputs, on_before_popup takes out-pointers. The window info, client, settings,
  // extra dictionary and a final int can all be replaced or set by the handler before the popup is
  // made.
  int(CEF_CALLBACK *on_before_popup)(cef_life_span_handler_t *, cef_browser_t *, cef_frame_t *,
                                     const cef_string_t *, const cef_string_t *,
                                     cef_window_open_disposition_t, int,
                                     const cef_popup_features_t *, cef_window_info_t *,
                                     cef_client_t **, cef_browser_settings_t *,
                                     cef_dictionary_value_t **, int *);
  // The remaining three life-span callbacks each take only the browser. do_close returns an int
  // that the library reads back.
  void(CEF_CALLBACK *on_after_created)(cef_life_span_handler_t *, cef_browser_t *);
  int(CEF_CALLBACK *do_close)(cef_life_span_handler_t *, cef_browser_t *);
  void(CEF_CALLBACK *on_before_close)(cef_life_span_handler_t *, cef_browser_t *);
};

// 72 bytes
struct _cef_load_handler_t {
  cef_base_ref_counted_t base;
  // The three ints after the browser arrive together in one call. They report loading and
  // navigation state in a single notification.
  void(CEF_CALLBACK *on_loading_state_change)(cef_load_handler_t *, cef_browser_t *, int, int, int);
  void(CEF_CALLBACK *on_load_start)(cef_load_handler_t *, cef_browser_t *, cef_frame_t *,
                                    cef_transition_type_t);
  void(CEF_CALLBACK *on_load_end)(cef_load_handler_t *, cef_browser_t *, cef_frame_t *, int);
  void(CEF_CALLBACK *on_load_error)(cef_load_handler_t *, cef_browser_t *, cef_frame_t *,
                                    cef_errorcode_t, const cef_string_t *, const cef_string_t *);
};

// 120 bytes
struct _cef_request_handler_t {
  // The 120 bytes are the 40-byte base plus ten function pointers.
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK *on_before_browse)(cef_request_handler_t *, cef_browser_t *, cef_frame_t *,
                                      cef_request_t *, int, int);
  int(CEF_CALLBACK *on_open_urlfrom_tab)(cef_request_handler_t *, cef_browser_t *, cef_frame_t *,
                                         const cef_string_t *, cef_window_open_disposition_t, int);
  // Its trailing int pointer is an output. The handler can set it alongside the resource request
  // handler it returns.
  cef_resource_request_handler_t *(CEF_CALLBACK *get_resource_request_handler)(
      cef_request_handler_t *, cef_browser_t *, cef_frame_t *, cef_request_t *, int, int,
      const cef_string_t *, int *);
  int(CEF_CALLBACK *get_auth_credentials)(cef_request_handler_t *, cef_browser_t *,
                                          const cef_string_t *, int, const cef_string_t *, int,
                                          const cef_string_t *, const cef_string_t *,
                                          cef_auth_callback_t *);
  int(CEF_CALLBACK *on_quota_request)(cef_request_handler_t *, cef_browser_t *,
                                      const cef_string_t *, int64_t, cef_request_callback_t *);
  int(CEF_CALLBACK *on_certificate_error)(cef_request_handler_t *, cef_browser_t *, cef_errorcode_t,
                                          const cef_string_t *, cef_sslinfo_t *,
                                          cef_request_callback_t *);
  // The size_t is the number of entries in the following array of certificate pointers. The array
  // is const, so the handler only reads it.
  int(CEF_CALLBACK *on_select_client_certificate)(cef_request_handler_t *, cef_browser_t *, int,
                                                  const cef_string_t *, int, size_t,
                                                  cef_x509certificate_t *const *,
                                                  cef_select_client_certificate_callback_t *);
  void(CEF_CALLBACK *on_plugin_crashed)(cef_request_handler_t *, cef_browser_t *,
                                        const cef_string_t *);
  void(CEF_CALLBACK *on_render_view_ready)(cef_request_handler_t *, cef_browser_t *);
  void(CEF_CALLBACK *on_render_process_terminated)(cef_request_handler_t *, cef_browser_t *,
                                                   cef_termination_status_t);
};

// 48 bytes
struct _cef_string_visitor_t {
  // This is the visitor that frame get_source and get_text deliver their result through. The
  // string arrives by const pointer in a single visit call.
  cef_base_ref_counted_t base;
  void(CEF_CALLBACK *visit)(cef_string_visitor_t *, const cef_string_t *);
};

// 200 bytes
struct _cef_browser_t {
  // The 200 bytes are the 40-byte base plus twenty function pointers.
  cef_base_ref_counted_t base;
  cef_browser_host_t *(CEF_CALLBACK *get_host)(cef_browser_t *);
  int(CEF_CALLBACK *can_go_back)(cef_browser_t *);
  void(CEF_CALLBACK *go_back)(cef_browser_t *);
  int(CEF_CALLBACK *can_go_forward)(cef_browser_t *);
  void(CEF_CALLBACK *go_forward)(cef_browser_t *);
  int(CEF_CALLBACK *is_loading)(cef_browser_t *);
  void(CEF_CALLBACK *reload)(cef_browser_t *);
  void(CEF_CALLBACK *reload_ignore_cache)(cef_browser_t *);
  void(CEF_CALLBACK *stop_load)(cef_browser_t *);
  int(CEF_CALLBACK *get_identifier)(cef_browser_t *);
  int(CEF_CALLBACK *is_same)(cef_browser_t *, cef_browser_t *);
  int(CEF_CALLBACK *is_popup)(cef_browser_t *);
  int(CEF_CALLBACK *has_document)(cef_browser_t *);
  cef_frame_t *(CEF_CALLBACK *get_main_frame)(cef_browser_t *);
  cef_frame_t *(CEF_CALLBACK *get_focused_frame)(cef_browser_t *);
  // Frames can be looked up three ways: by the int64_t identifier, by a name string, or by listing
  // identifiers and names. The size_t pointer in get_frame_identifiers goes with the int64_t array
  // after it.
  cef_frame_t *(CEF_CALLBACK *get_frame_byident)(cef_browser_t *, int64_t);
  cef_frame_t *(CEF_CALLBACK *get_frame)(cef_browser_t *, const cef_string_t *);
  size_t(CEF_CALLBACK *get_frame_count)(cef_browser_t *);
  void(CEF_CALLBACK *get_frame_identifiers)(cef_browser_t *, size_t *, int64_t *);
  void(CEF_CALLBACK *get_frame_names)(cef_browser_t *, cef_string_list_t);
};

// 512 bytes
struct _cef_browser_host_t {
  // The 512 bytes are the 40-byte base plus fifty-nine function pointers. This is the largest
  // table here, so any slip in member order shifts many offsets.
  cef_base_ref_counted_t base;
  cef_browser_t *(CEF_CALLBACK *get_browser)(cef_browser_host_t *);
  void(CEF_CALLBACK *close_browser)(cef_browser_host_t *, int);
  int(CEF_CALLBACK *try_close_browser)(cef_browser_host_t *);
  void(CEF_CALLBACK *set_focus)(cef_browser_host_t *, int);
  cef_window_handle_t(CEF_CALLBACK *get_window_handle)(cef_browser_host_t *);
  cef_window_handle_t(CEF_CALLBACK *get_opener_window_handle)(cef_browser_host_t *);
  int(CEF_CALLBACK *has_view)(cef_browser_host_t *);
  cef_client_t *(CEF_CALLBACK *get_client)(cef_browser_host_t *);
  cef_request_context_t *(CEF_CALLBACK *get_request_context)(cef_browser_host_t *);
  double(CEF_CALLBACK *get_zoom_level)(cef_browser_host_t *);
  void(CEF_CALLBACK *set_zoom_level)(cef_browser_host_t *, double);
  // run_file_dialog returns nothing. Its result reaches the cef_run_file_dialog_callback_t passed
  // as the last argument.
  void(CEF_CALLBACK *run_file_dialog)(cef_browser_host_t *, cef_file_dialog_mode_t,
                                      const cef_string_t *, const cef_string_t *, cef_string_list_t,
                                      int, cef_run_file_dialog_callback_t *);
  void(CEF_CALLBACK *start_download)(cef_browser_host_t *, const cef_string_t *);
  void(CEF_CALLBACK *download_image)(cef_browser_host_t *, const cef_string_t *, int, uint32_t, int,
                                     cef_download_image_callback_t *);
  void(CEF_CALLBACK *print)(cef_browser_host_t *);
  void(CEF_CALLBACK *print_to_pdf)(cef_browser_host_t *, const cef_string_t *,
                                   const cef_pdf_print_settings_t *, cef_pdf_print_callback_t *);
  // find takes an int identifier, the text and three int options. stop_finding takes an int as
  // well.
  void(CEF_CALLBACK *find)(cef_browser_host_t *, int, const cef_string_t *, int, int, int);
  void(CEF_CALLBACK *stop_finding)(cef_browser_host_t *, int);
  void(CEF_CALLBACK *show_dev_tools)(cef_browser_host_t *, const cef_window_info_t *,
                                     cef_client_t *, const cef_browser_settings_t *,
                                     const cef_point_t *);
  void(CEF_CALLBACK *close_dev_tools)(cef_browser_host_t *);
  int(CEF_CALLBACK *has_dev_tools)(cef_browser_host_t *);
  void(CEF_CALLBACK *get_navigation_entries)(cef_browser_host_t *, cef_navigation_entry_visitor_t *,
                                             int);
  void(CEF_CALLBACK *set_mouse_cursor_change_disabled)(cef_browser_host_t *, int);
  int(CEF_CALLBACK *is_mouse_cursor_change_disabled)(cef_browser_host_t *);
  void(CEF_CALLBACK *replace_misspelling)(cef_browser_host_t *, const cef_string_t *);
  void(CEF_CALLBACK *add_word_to_dictionary)(cef_browser_host_t *, const cef_string_t *);
  int(CEF_CALLBACK *is_window_rendering_disabled)(cef_browser_host_t *);
  void(CEF_CALLBACK *was_resized)(cef_browser_host_t *);
  void(CEF_CALLBACK *was_hidden)(cef_browser_host_t *, int);
  void(CEF_CALLBACK *notify_screen_info_changed)(cef_browser_host_t *);
  void(CEF_CALLBACK *invalidate)(cef_browser_host_t *, cef_paint_element_type_t);
  void(CEF_CALLBACK *send_external_begin_frame)(cef_browser_host_t *);
  void(CEF_CALLBACK *send_key_event)(cef_browser_host_t *, const cef_key_event_t *);
  // The click, move and wheel events share one cef_mouse_event_t. Each adds its own trailing ints.
  void(CEF_CALLBACK *send_mouse_click_event)(cef_browser_host_t *, const cef_mouse_event_t *,
                                             cef_mouse_button_type_t, int, int);
  void(CEF_CALLBACK *send_mouse_move_event)(cef_browser_host_t *, const cef_mouse_event_t *, int);
  void(CEF_CALLBACK *send_mouse_wheel_event)(cef_browser_host_t *, const cef_mouse_event_t *, int,
                                             int);
  void(CEF_CALLBACK *send_touch_event)(cef_browser_host_t *, const cef_touch_event_t *);
  void(CEF_CALLBACK *send_focus_event)(cef_browser_host_t *, int);
  void(CEF_CALLBACK *send_capture_lost_event)(cef_browser_host_t *);
  void(CEF_CALLBACK *notify_move_or_resize_started)(cef_browser_host_t *);
  int(CEF_CALLBACK *get_windowless_frame_rate)(cef_browser_host_t *);
  void(CEF_CALLBACK *set_windowless_frame_rate)(cef_browser_host_t *, int);
  // ime_set_composition takes the text, a count with an array of underlines, and two ranges.
  // ime_commit_text takes one range and an int.
  void(CEF_CALLBACK *ime_set_composition)(cef_browser_host_t *, const cef_string_t *, size_t,
                                          const cef_composition_underline_t *, const cef_range_t *,
                                          const cef_range_t *);
  void(CEF_CALLBACK *ime_commit_text)(cef_browser_host_t *, const cef_string_t *,
                                      const cef_range_t *, int);
  void(CEF_CALLBACK *ime_finish_composing_text)(cef_browser_host_t *, int);
  void(CEF_CALLBACK *ime_cancel_composition)(cef_browser_host_t *);
  void(CEF_CALLBACK *drag_target_drag_enter)(cef_browser_host_t *, cef_drag_data_t *,
                                             const cef_mouse_event_t *, cef_drag_operations_mask_t);
  void(CEF_CALLBACK *drag_target_drag_over)(cef_browser_host_t *, const cef_mouse_event_t *,
                                            cef_drag_operations_mask_t);
  void(CEF_CALLBACK *drag_target_drag_leave)(cef_browser_host_t *);
  void(CEF_CALLBACK *drag_target_drop)(cef_browser_host_t *, const cef_mouse_event_t *);
  void(CEF_CALLBACK *drag_source_ended_at)(cef_browser_host_t *, int, int,
                                           cef_drag_operations_mask_t);
  void(CEF_CALLBACK *drag_source_system_drag_ended)(cef_browser_host_t *);
  cef_navigation_entry_t *(CEF_CALLBACK *get_visible_navigation_entry)(cef_browser_host_t *);
  void(CEF_CALLBACK *set_accessibility_state)(cef_browser_host_t *, cef_state_t);
  void(CEF_CALLBACK *set_auto_resize_enabled)(cef_browser_host_t *, int, const cef_size_t *,
                                              const cef_size_t *);
  cef_extension_t *(CEF_CALLBACK *get_extension)(cef_browser_host_t *);
  int(CEF_CALLBACK *is_background_host)(cef_browser_host_t *);
  void(CEF_CALLBACK *set_audio_muted)(cef_browser_host_t *, int);
  int(CEF_CALLBACK *is_audio_muted)(cef_browser_host_t *);
};

// 248 bytes
struct _cef_frame_t {
  // The 248 bytes are the 40-byte base plus twenty-six function pointers.
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK *is_valid)(cef_frame_t *);
  void(CEF_CALLBACK *undo)(cef_frame_t *);
  void(CEF_CALLBACK *redo)(cef_frame_t *);
  void(CEF_CALLBACK *cut)(cef_frame_t *);
  void(CEF_CALLBACK *copy)(cef_frame_t *);
  void(CEF_CALLBACK *paste)(cef_frame_t *);
  void(CEF_CALLBACK *del)(cef_frame_t *);
  void(CEF_CALLBACK *select_all)(cef_frame_t *);
  void(CEF_CALLBACK *view_source)(cef_frame_t *);
  // get_source and get_text return nothing directly. Their result arrives later through the
  // cef_string_visitor_t's visit member.
  void(CEF_CALLBACK *get_source)(cef_frame_t *, cef_string_visitor_t *);
  void(CEF_CALLBACK *get_text)(cef_frame_t *, cef_string_visitor_t *);
  void(CEF_CALLBACK *load_request)(cef_frame_t *, cef_request_t *);
  void(CEF_CALLBACK *load_url)(cef_frame_t *, const cef_string_t *);
  void(CEF_CALLBACK *load_string)(cef_frame_t *, const cef_string_t *, const cef_string_t *);
  // execute_java_script takes the code, a second string and an int. eval on cef_v8context_t takes
  // the same three leading inputs but also returns a value and an exception.
  void(CEF_CALLBACK *execute_java_script)(cef_frame_t *, const cef_string_t *, const cef_string_t *,
                                          int);
  int(CEF_CALLBACK *is_main)(cef_frame_t *);
  int(CEF_CALLBACK *is_focused)(cef_frame_t *);
  // Members returning cef_string_userfree_t hand the caller a string it must release.
  // cef_string_userfree_utf16_free is declared among the global functions.
  cef_string_userfree_t(CEF_CALLBACK *get_name)(cef_frame_t *);
  int64_t(CEF_CALLBACK *get_identifier)(cef_frame_t *);
  cef_frame_t *(CEF_CALLBACK *get_parent)(cef_frame_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_url)(cef_frame_t *);
  cef_browser_t *(CEF_CALLBACK *get_browser)(cef_frame_t *);
  cef_v8context_t *(CEF_CALLBACK *get_v8context)(cef_frame_t *);
  void(CEF_CALLBACK *visit_dom)(cef_frame_t *, cef_domvisitor_t *);
  cef_urlrequest_t *(CEF_CALLBACK *create_urlrequest)(cef_frame_t *, cef_request_t *,
                                                      cef_urlrequest_client_t *);
  // The frame's send_process_message pairs with on_process_message_received in the client and
  // render handlers. The cef_process_id_t selects the target process.
  void(CEF_CALLBACK *send_process_message)(cef_frame_t *, cef_process_id_t,
                                           cef_process_message_t *);
};

// 216 bytes
struct _cef_request_t {
  // The 216 bytes are the 40-byte base plus twenty-two function pointers.
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK *is_read_only)(cef_request_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_url)(cef_request_t *);
  void(CEF_CALLBACK *set_url)(cef_request_t *, const cef_string_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_method)(cef_request_t *);
  void(CEF_CALLBACK *set_method)(cef_request_t *, const cef_string_t *);
  void(CEF_CALLBACK *set_referrer)(cef_request_t *, const cef_string_t *, cef_referrer_policy_t);
  cef_string_userfree_t(CEF_CALLBACK *get_referrer_url)(cef_request_t *);
  cef_referrer_policy_t(CEF_CALLBACK *get_referrer_policy)(cef_request_t *);
  cef_post_data_t *(CEF_CALLBACK *get_post_data)(cef_request_t *);
  void(CEF_CALLBACK *set_post_data)(cef_request_t *, cef_post_data_t *);
  void(CEF_CALLBACK *get_header_map)(cef_request_t *, cef_string_multimap_t);
  void(CEF_CALLBACK *set_header_map)(cef_request_t *, cef_string_multimap_t);
  cef_string_userfree_t(CEF_CALLBACK *get_header_by_name)(cef_request_t *, const cef_string_t *);
  void(CEF_CALLBACK *set_header_by_name)(cef_request_t *, const cef_string_t *,
                                         const cef_string_t *, int);
  // set replaces URL, method, post data and header map in one call, instead of four separate
  // setters.
  void(CEF_CALLBACK *set)(cef_request_t *, const cef_string_t *, const cef_string_t *,
                          cef_post_data_t *, cef_string_multimap_t);
  int(CEF_CALLBACK *get_flags)(cef_request_t *);
  void(CEF_CALLBACK *set_flags)(cef_request_t *, int);
  cef_string_userfree_t(CEF_CALLBACK *get_first_party_for_cookies)(cef_request_t *);
  void(CEF_CALLBACK *set_first_party_for_cookies)(cef_request_t *, const cef_string_t *);
  cef_resource_type_t(CEF_CALLBACK *get_resource_type)(cef_request_t *);
  cef_transition_type_t(CEF_CALLBACK *get_transition_type)(cef_request_t *);
  uint64_t(CEF_CALLBACK *get_identifier)(cef_request_t *);
};

// 96 bytes
struct _cef_post_data_t {
  // The 96 bytes are the 40-byte base plus seven function pointers.
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK *is_read_only)(cef_post_data_t *);
  int(CEF_CALLBACK *has_excluded_elements)(cef_post_data_t *);
  size_t(CEF_CALLBACK *get_element_count)(cef_post_data_t *);
  // get_elements pairs a size_t pointer with an array of element pointers. The count and the array
  // travel together.
  void(CEF_CALLBACK *get_elements)(cef_post_data_t *, size_t *, cef_post_data_element_t **);
  int(CEF_CALLBACK *remove_element)(cef_post_data_t *, cef_post_data_element_t *);
  int(CEF_CALLBACK *add_element)(cef_post_data_t *, cef_post_data_element_t *);
  void(CEF_CALLBACK *remove_elements)(cef_post_data_t *);
};

// 104 bytes
struct _cef_post_data_element_t {
  // The 104 bytes are the 40-byte base plus eight function pointers.
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK *is_read_only)(cef_post_data_element_t *);
  void(CEF_CALLBACK *set_to_empty)(cef_post_data_element_t *);
  void(CEF_CALLBACK *set_to_file)(cef_post_data_element_t *, const cef_string_t *);
  void(CEF_CALLBACK *set_to_bytes)(cef_post_data_element_t *, size_t, const void *);
  cef_postdataelement_type_t(CEF_CALLBACK *get_type)(cef_post_data_element_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_file)(cef_post_data_element_t *);
  size_t(CEF_CALLBACK *get_bytes_count)(cef_post_data_element_t *);
  // get_bytes takes a size and a buffer and returns a size_t. get_bytes_count tells how large that
  // buffer must be to take everything.
  size_t(CEF_CALLBACK *get_bytes)(cef_post_data_element_t *, size_t, void *);
};

// 80 bytes
struct _cef_process_message_t {
  // The 80 bytes are the 40-byte base plus five function pointers.
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK *is_valid)(cef_process_message_t *);
  int(CEF_CALLBACK *is_read_only)(cef_process_message_t *);
  cef_process_message_t *(CEF_CALLBACK *copy)(cef_process_message_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_name)(cef_process_message_t *);
  // The message's arguments are reached only through this list. That is how values ride along with
  // the name given to cef_process_message_create.
  cef_list_value_t *(CEF_CALLBACK *get_argument_list)(cef_process_message_t *);
};

// 264 bytes
struct _cef_list_value_t {
  // The 264 bytes are the 40-byte base plus twenty-eight function pointers. After the shared
  // is_/copy members come getters and setters that each take a size_t index.
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK *is_valid)(cef_list_value_t *);
  int(CEF_CALLBACK *is_owned)(cef_list_value_t *);
  int(CEF_CALLBACK *is_read_only)(cef_list_value_t *);
  int(CEF_CALLBACK *is_same)(cef_list_value_t *, cef_list_value_t *);
  int(CEF_CALLBACK *is_equal)(cef_list_value_t *, cef_list_value_t *);
  cef_list_value_t *(CEF_CALLBACK *copy)(cef_list_value_t *);
  // set_size and get_size bound the index range that the typed getters and setters accept.
  int(CEF_CALLBACK *set_size)(cef_list_value_t *, size_t);
  size_t(CEF_CALLBACK *get_size)(cef_list_value_t *);
  int(CEF_CALLBACK *clear)(cef_list_value_t *);
  int(CEF_CALLBACK *remove)(cef_list_value_t *, size_t);
  cef_value_type_t(CEF_CALLBACK *get_type)(cef_list_value_t *, size_t);
  cef_value_t *(CEF_CALLBACK *get_value)(cef_list_value_t *, size_t);
  int(CEF_CALLBACK *get_bool)(cef_list_value_t *, size_t);
  int(CEF_CALLBACK *get_int)(cef_list_value_t *, size_t);
  double(CEF_CALLBACK *get_double)(cef_list_value_t *, size_t);
  cef_string_userfree_t(CEF_CALLBACK *get_string)(cef_list_value_t *, size_t);
  cef_binary_value_t *(CEF_CALLBACK *get_binary)(cef_list_value_t *, size_t);
  cef_dictionary_value_t *(CEF_CALLBACK *get_dictionary)(cef_list_value_t *, size_t);
  cef_list_value_t *(CEF_CALLBACK *get_list)(cef_list_value_t *, size_t);
  int(CEF_CALLBACK *set_value)(cef_list_value_t *, size_t, cef_value_t *);
  int(CEF_CALLBACK *set_null)(cef_list_value_t *, size_t);
  int(CEF_CALLBACK *set_bool)(cef_list_value_t *, size_t, int);
  int(CEF_CALLBACK *set_int)(cef_list_value_t *, size_t, int);
  int(CEF_CALLBACK *set_double)(cef_list_value_t *, size_t, double);
  int(CEF_CALLBACK *set_string)(cef_list_value_t *, size_t, const cef_string_t *);
  int(CEF_CALLBACK *set_binary)(cef_list_value_t *, size_t, cef_binary_value_t *);
  int(CEF_CALLBACK *set_dictionary)(cef_list_value_t *, size_t, cef_dictionary_value_t *);
  int(CEF_CALLBACK *set_list)(cef_list_value_t *, size_t, cef_list_value_t *);
};

// 112 bytes
struct _cef_v8context_t {
  // The 112 bytes are the 40-byte base plus nine function pointers.
  cef_base_ref_counted_t base;
  cef_task_runner_t *(CEF_CALLBACK *get_task_runner)(cef_v8context_t *);
  int(CEF_CALLBACK *is_valid)(cef_v8context_t *);
  cef_browser_t *(CEF_CALLBACK *get_browser)(cef_v8context_t *);
  cef_frame_t *(CEF_CALLBACK *get_frame)(cef_v8context_t *);
  cef_v8value_t *(CEF_CALLBACK *get_global)(cef_v8context_t *);
  // enter and exit are separate calls, so each enter must be matched by an exit on the same
  // context.
  int(CEF_CALLBACK *enter)(cef_v8context_t *);
  int(CEF_CALLBACK *exit)(cef_v8context_t *);
  int(CEF_CALLBACK *is_same)(cef_v8context_t *, cef_v8context_t *);
  // eval takes code, a URL string and an int start line. It writes the result or an exception
  // through its two double pointers.
  int(CEF_CALLBACK *eval)(cef_v8context_t *, const cef_string_t *, const cef_string_t *, int,
                          cef_v8value_t **, cef_v8exception_t **);
};

// 416 bytes
struct _cef_v8value_t {
  // The 416 bytes are the 40-byte base plus forty-seven function pointers.
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK *is_valid)(cef_v8value_t *);
  int(CEF_CALLBACK *is_undefined)(cef_v8value_t *);
  int(CEF_CALLBACK *is_null)(cef_v8value_t *);
  int(CEF_CALLBACK *is_bool)(cef_v8value_t *);
  int(CEF_CALLBACK *is_int)(cef_v8value_t *);
  int(CEF_CALLBACK *is_uint)(cef_v8value_t *);
  int(CEF_CALLBACK *is_double)(cef_v8value_t *);
  int(CEF_CALLBACK *is_date)(cef_v8value_t *);
  int(CEF_CALLBACK *is_string)(cef_v8value_t *);
  int(CEF_CALLBACK *is_object)(cef_v8value_t *);
  int(CEF_CALLBACK *is_array)(cef_v8value_t *);
  int(CEF_CALLBACK *is_array_buffer)(cef_v8value_t *);
  int(CEF_CALLBACK *is_function)(cef_v8value_t *);
  int(CEF_CALLBACK *is_same)(cef_v8value_t *, cef_v8value_t *);
  int(CEF_CALLBACK *get_bool_value)(cef_v8value_t *);
  int32_t(CEF_CALLBACK *get_int_value)(cef_v8value_t *);
  uint32_t(CEF_CALLBACK *get_uint_value)(cef_v8value_t *);
  double(CEF_CALLBACK *get_double_value)(cef_v8value_t *);
  // This member returns the 32-byte cef_time_t by value. A caller compiled against a different
  // time layout would misread the result.
  cef_time_t(CEF_CALLBACK *get_date_value)(cef_v8value_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_string_value)(cef_v8value_t *);
  int(CEF_CALLBACK *is_user_created)(cef_v8value_t *);
  int(CEF_CALLBACK *has_exception)(cef_v8value_t *);
  cef_v8exception_t *(CEF_CALLBACK *get_exception)(cef_v8value_t *);
  int(CEF_CALLBACK *clear_exception)(cef_v8value_t *);
  int(CEF_CALLBACK *will_rethrow_exceptions)(cef_v8value_t *);
  int(CEF_CALLBACK *set_rethrow_exceptions)(cef_v8value_t *, int);
  int(CEF_CALLBACK *has_value_bykey)(cef_v8value_t *, const cef_string_t *);
  int(CEF_CALLBACK *has_value_byindex)(cef_v8value_t *, int);
  int(CEF_CALLBACK *delete_value_bykey)(cef_v8value_t *, const cef_string_t *);
  int(CEF_CALLBACK *delete_value_byindex)(cef_v8value_t *, int);
  cef_v8value_t *(CEF_CALLBACK *get_value_bykey)(cef_v8value_t *, const cef_string_t *);
  cef_v8value_t *(CEF_CALLBACK *get_value_byindex)(cef_v8value_t *, int);
  // set_value_bykey attaches a property attribute. set_value_byaccessor sets no value at all, only
  // access control and attributes for a key.
  int(CEF_CALLBACK *set_value_bykey)(cef_v8value_t *, const cef_string_t *, cef_v8value_t *,
                                     cef_v8_propertyattribute_t);
  int(CEF_CALLBACK *set_value_byindex)(cef_v8value_t *, int, cef_v8value_t *);
  int(CEF_CALLBACK *set_value_byaccessor)(cef_v8value_t *, const cef_string_t *,
                                          cef_v8_accesscontrol_t, cef_v8_propertyattribute_t);
  int(CEF_CALLBACK *get_keys)(cef_v8value_t *, cef_string_list_t);
  int(CEF_CALLBACK *set_user_data)(cef_v8value_t *, cef_base_ref_counted_t *);
  cef_base_ref_counted_t *(CEF_CALLBACK *get_user_data)(cef_v8value_t *);
  int(CEF_CALLBACK *get_externally_allocated_memory)(cef_v8value_t *);
  int(CEF_CALLBACK *adjust_externally_allocated_memory)(cef_v8value_t *, int);
  int(CEF_CALLBACK *get_array_length)(cef_v8value_t *);
  cef_v8array_buffer_release_callback_t *(CEF_CALLBACK *get_array_buffer_release_callback)(
      cef_v8value_t *);
  int(CEF_CALLBACK *neuter_array_buffer)(cef_v8value_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_function_name)(cef_v8value_t *);
  cef_v8handler_t *(CEF_CALLBACK *get_function_handler)(cef_v8value_t *);
  // execute_function takes the object to call on, then a count and a const array of argument
  // pointers. The _with_context form adds the context to run in.
  cef_v8value_t *(CEF_CALLBACK *execute_function)(cef_v8value_t *, cef_v8value_t *, size_t,
                                                  cef_v8value_t *const *);
  cef_v8value_t *(CEF_CALLBACK *execute_function_with_context)(cef_v8value_t *, cef_v8context_t *,
                                                               cef_v8value_t *, size_t,
                                                               cef_v8value_t *const *);
};

// 48 bytes
struct _cef_v8handler_t {
  // The 48 bytes are the 40-byte base plus one function pointer.
  cef_base_ref_counted_t base;
  // execute receives the name, object and argument array. It hands back a value or an exception
  // string through its last two pointers, and its int result goes back to the caller.
  int(CEF_CALLBACK *execute)(cef_v8handler_t *, const cef_string_t *, cef_v8value_t *, size_t,
                             cef_v8value_t *const *, cef_v8value_t **, cef_string_t *);
};

// 104 bytes
struct _cef_v8exception_t {
  // The 104 bytes are the 40-byte base plus eight function pointers. The first three return
  // userfree strings and the last five return ints.
  cef_base_ref_counted_t base;
  cef_string_userfree_t(CEF_CALLBACK *get_message)(cef_v8exception_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_source_line)(cef_v8exception_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_script_resource_name)(cef_v8exception_t *);
  int(CEF_CALLBACK *get_line_number)(cef_v8exception_t *);
  int(CEF_CALLBACK *get_start_position)(cef_v8exception_t *);
  int(CEF_CALLBACK *get_end_position)(cef_v8exception_t *);
  int(CEF_CALLBACK *get_start_column)(cef_v8exception_t *);
  int(CEF_CALLBACK *get_end_column)(cef_v8exception_t *);
};

// 88 bytes
struct _cef_cookie_manager_t {
  // The 88 bytes are the 40-byte base plus six function pointers. Most members take a completion,
  // set-cookie or delete-cookies callback for results reported after the call.
  cef_base_ref_counted_t base;
  void(CEF_CALLBACK *set_supported_schemes)(cef_cookie_manager_t *, cef_string_list_t, int,
                                            cef_completion_callback_t *);
  int(CEF_CALLBACK *visit_all_cookies)(cef_cookie_manager_t *, cef_cookie_visitor_t *);
  int(CEF_CALLBACK *visit_url_cookies)(cef_cookie_manager_t *, const cef_string_t *, int,
                                       cef_cookie_visitor_t *);
  int(CEF_CALLBACK *set_cookie)(cef_cookie_manager_t *, const cef_string_t *, const cef_cookie_t *,
                                cef_set_cookie_callback_t *);
  int(CEF_CALLBACK *delete_cookies)(cef_cookie_manager_t *, const cef_string_t *,
                                    const cef_string_t *, cef_delete_cookies_callback_t *);
  int(CEF_CALLBACK *flush_store)(cef_cookie_manager_t *, cef_completion_callback_t *);
};

// 176 bytes
struct _cef_download_item_t {
  // The 176 bytes are the 40-byte base plus seventeen function pointers.
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK *is_valid)(cef_download_item_t *);
  int(CEF_CALLBACK *is_in_progress)(cef_download_item_t *);
  int(CEF_CALLBACK *is_complete)(cef_download_item_t *);
  int(CEF_CALLBACK *is_canceled)(cef_download_item_t *);
  int64_t(CEF_CALLBACK *get_current_speed)(cef_download_item_t *);
  int(CEF_CALLBACK *get_percent_complete)(cef_download_item_t *);
  int64_t(CEF_CALLBACK *get_total_bytes)(cef_download_item_t *);
  int64_t(CEF_CALLBACK *get_received_bytes)(cef_download_item_t *);
  // The two time getters return cef_time_t by value, like get_date_value on cef_v8value_t.
  cef_time_t(CEF_CALLBACK *get_start_time)(cef_download_item_t *);
  cef_time_t(CEF_CALLBACK *get_end_time)(cef_download_item_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_full_path)(cef_download_item_t *);
  uint32_t(CEF_CALLBACK *get_id)(cef_download_item_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_url)(cef_download_item_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_original_url)(cef_download_item_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_suggested_file_name)(cef_download_item_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_content_disposition)(cef_download_item_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_mime_type)(cef_download_item_t *);
};

// 48 bytes
struct _cef_before_download_callback_t {
  cef_base_ref_counted_t base;
  // cont takes a path string and an int. It is the only member after the base, giving 48 bytes.
  void(CEF_CALLBACK *cont)(cef_before_download_callback_t *, const cef_string_t *, int);
};

// 64 bytes
struct _cef_download_item_callback_t {
  // The 64 bytes are the 40-byte base plus three function pointers.
  cef_base_ref_counted_t base;
  void(CEF_CALLBACK *cancel)(cef_download_item_callback_t *);
  void(CEF_CALLBACK *pause)(cef_download_item_callback_t *);
  void(CEF_CALLBACK *resume)(cef_download_item_callback_t *);
};

// 48 bytes
struct _cef_jsdialog_callback_t {
  cef_base_ref_counted_t base;
  // cont takes an int and a string, the two pieces a dialog's outcome is delivered in.
  void(CEF_CALLBACK *cont)(cef_jsdialog_callback_t *, int, const cef_string_t *);
};

// 56 bytes
struct _cef_run_context_menu_callback_t {
  // cont carries an int and event flags, the same pair on_context_menu_command receives. cancel
  // takes no arguments.
  cef_base_ref_counted_t base;
  void(CEF_CALLBACK *cont)(cef_run_context_menu_callback_t *, int, cef_event_flags_t);
  void(CEF_CALLBACK *cancel)(cef_run_context_menu_callback_t *);
};

// 56 bytes
struct _cef_auth_callback_t {
  cef_base_ref_counted_t base;
  // cont passes two strings and cancel passes none, matching the get_auth_credentials request that
  // hands out this callback.
  void(CEF_CALLBACK *cont)(cef_auth_callback_t *, const cef_string_t *, const cef_string_t *);
  void(CEF_CALLBACK *cancel)(cef_auth_callback_t *);
};

// 200 bytes
struct _cef_command_line_t {
  // The 200 bytes are the 40-byte base plus twenty function pointers.
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK *is_valid)(cef_command_line_t *);
  int(CEF_CALLBACK *is_read_only)(cef_command_line_t *);
  cef_command_line_t *(CEF_CALLBACK *copy)(cef_command_line_t *);
  // init_from_argv takes an int count with a const array of const char pointers, the same shape as
  // a C main's arguments.
  void(CEF_CALLBACK *init_from_argv)(cef_command_line_t *, int, const char *const *);
  void(CEF_CALLBACK *init_from_string)(cef_command_line_t *, const cef_string_t *);
  void(CEF_CALLBACK *reset)(cef_command_line_t *);
  void(CEF_CALLBACK *get_argv)(cef_command_line_t *, cef_string_list_t);
  cef_string_userfree_t(CEF_CALLBACK *get_command_line_string)(cef_command_line_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_program)(cef_command_line_t *);
  void(CEF_CALLBACK *set_program)(cef_command_line_t *, const cef_string_t *);
  int(CEF_CALLBACK *has_switches)(cef_command_line_t *);
  int(CEF_CALLBACK *has_switch)(cef_command_line_t *, const cef_string_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_switch_value)(cef_command_line_t *, const cef_string_t *);
  // get_switches fills a cef_string_map_t. get_argv and get_arguments fill cef_string_list_t
  // handles supplied by the caller.
  void(CEF_CALLBACK *get_switches)(cef_command_line_t *, cef_string_map_t);
  void(CEF_CALLBACK *append_switch)(cef_command_line_t *, const cef_string_t *);
  void(CEF_CALLBACK *append_switch_with_value)(cef_command_line_t *, const cef_string_t *,
                                               const cef_string_t *);
  int(CEF_CALLBACK *has_arguments)(cef_command_line_t *);
  void(CEF_CALLBACK *get_arguments)(cef_command_line_t *, cef_string_list_t);
  void(CEF_CALLBACK *append_argument)(cef_command_line_t *, const cef_string_t *);
  void(CEF_CALLBACK *prepend_wrapper)(cef_command_line_t *, const cef_string_t *);
};

// 208 bytes
struct _cef_context_menu_params_t {
  // The 208 bytes are the 40-byte base plus twenty-one function pointers.
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK *get_xcoord)(cef_context_menu_params_t *);
  int(CEF_CALLBACK *get_ycoord)(cef_context_menu_params_t *);
  cef_context_menu_type_flags_t(CEF_CALLBACK *get_type_flags)(cef_context_menu_params_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_link_url)(cef_context_menu_params_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_unfiltered_link_url)(cef_context_menu_params_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_source_url)(cef_context_menu_params_t *);
  int(CEF_CALLBACK *has_image_contents)(cef_context_menu_params_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_title_text)(cef_context_menu_params_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_page_url)(cef_context_menu_params_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_frame_url)(cef_context_menu_params_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_frame_charset)(cef_context_menu_params_t *);
  cef_context_menu_media_type_t(CEF_CALLBACK *get_media_type)(cef_context_menu_params_t *);
  cef_context_menu_media_state_flags_t(CEF_CALLBACK *get_media_state_flags)(
      cef_context_menu_params_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_selection_text)(cef_context_menu_params_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_misspelled_word)(cef_context_menu_params_t *);
  int(CEF_CALLBACK *get_dictionary_suggestions)(cef_context_menu_params_t *, cef_string_list_t);
  int(CEF_CALLBACK *is_editable)(cef_context_menu_params_t *);
  int(CEF_CALLBACK *is_spell_check_enabled)(cef_context_menu_params_t *);
  cef_context_menu_edit_state_flags_t(CEF_CALLBACK *get_edit_state_flags)(
      cef_context_menu_params_t *);
  int(CEF_CALLBACK *is_custom_menu)(cef_context_menu_params_t *);
  int(CEF_CALLBACK *is_pepper_menu)(cef_context_menu_params_t *);
};

// 488 bytes
struct _cef_menu_model_t {
  // The 488 bytes are the 40-byte base plus fifty-six function pointers. Most members come in
  // pairs: the plain form takes an int command id and the _at form takes an int index.
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK *is_sub_menu)(cef_menu_model_t *);
  int(CEF_CALLBACK *clear)(cef_menu_model_t *);
  int(CEF_CALLBACK *get_count)(cef_menu_model_t *);
  int(CEF_CALLBACK *add_separator)(cef_menu_model_t *);
  int(CEF_CALLBACK *add_item)(cef_menu_model_t *, int, const cef_string_t *);
  int(CEF_CALLBACK *add_check_item)(cef_menu_model_t *, int, const cef_string_t *);
  int(CEF_CALLBACK *add_radio_item)(cef_menu_model_t *, int, const cef_string_t *, int);
  cef_menu_model_t *(CEF_CALLBACK *add_sub_menu)(cef_menu_model_t *, int, const cef_string_t *);
  int(CEF_CALLBACK *insert_separator_at)(cef_menu_model_t *, int);
  int(CEF_CALLBACK *insert_item_at)(cef_menu_model_t *, int, int, const cef_string_t *);
  int(CEF_CALLBACK *insert_check_item_at)(cef_menu_model_t *, int, int, const cef_string_t *);
  int(CEF_CALLBACK *insert_radio_item_at)(cef_menu_model_t *, int, int, const cef_string_t *, int);
  cef_menu_model_t *(CEF_CALLBACK *insert_sub_menu_at)(cef_menu_model_t *, int, int,
                                                       const cef_string_t *);
  int(CEF_CALLBACK *remove)(cef_menu_model_t *, int);
  int(CEF_CALLBACK *remove_at)(cef_menu_model_t *, int);
  int(CEF_CALLBACK *get_index_of)(cef_menu_model_t *, int);
  int(CEF_CALLBACK *get_command_id_at)(cef_menu_model_t *, int);
  int(CEF_CALLBACK *set_command_id_at)(cef_menu_model_t *, int, int);
  cef_string_userfree_t(CEF_CALLBACK *get_label)(cef_menu_model_t *, int);
  cef_string_userfree_t(CEF_CALLBACK *get_label_at)(cef_menu_model_t *, int);
  int(CEF_CALLBACK *set_label)(cef_menu_model_t *, int, const cef_string_t *);
  int(CEF_CALLBACK *set_label_at)(cef_menu_model_t *, int, const cef_string_t *);
  cef_menu_item_type_t(CEF_CALLBACK *get_type)(cef_menu_model_t *, int);
  cef_menu_item_type_t(CEF_CALLBACK *get_type_at)(cef_menu_model_t *, int);
  int(CEF_CALLBACK *get_group_id)(cef_menu_model_t *, int);
  int(CEF_CALLBACK *get_group_id_at)(cef_menu_model_t *, int);
  int(CEF_CALLBACK *set_group_id)(cef_menu_model_t *, int, int);
  int(CEF_CALLBACK *set_group_id_at)(cef_menu_model_t *, int, int);
  cef_menu_model_t *(CEF_CALLBACK *get_sub_menu)(cef_menu_model_t *, int);
  cef_menu_model_t *(CEF_CALLBACK *get_sub_menu_at)(cef_menu_model_t *, int);
  int(CEF_CALLBACK *is_visible)(cef_menu_model_t *, int);
  int(CEF_CALLBACK *is_visible_at)(cef_menu_model_t *, int);
  int(CEF_CALLBACK *set_visible)(cef_menu_model_t *, int, int);
  int(CEF_CALLBACK *set_visible_at)(cef_menu_model_t *, int, int);
  int(CEF_CALLBACK *is_enabled)(cef_menu_model_t *, int);
  int(CEF_CALLBACK *is_enabled_at)(cef_menu_model_t *, int);
  int(CEF_CALLBACK *set_enabled)(cef_menu_model_t *, int, int);
  int(CEF_CALLBACK *set_enabled_at)(cef_menu_model_t *, int, int);
  int(CEF_CALLBACK *is_checked)(cef_menu_model_t *, int);
  int(CEF_CALLBACK *is_checked_at)(cef_menu_model_t *, int);
  int(CEF_CALLBACK *set_checked)(cef_menu_model_t *, int, int);
  int(CEF_CALLBACK *set_checked_at)(cef_menu_model_t *, int, int);
  int(CEF_CALLBACK *has_accelerator)(cef_menu_model_t *, int);
  int(CEF_CALLBACK *has_accelerator_at)(cef_menu_model_t *, int);
  int(CEF_CALLBACK *set_accelerator)(cef_menu_model_t *, int, int, int, int, int);
  int(CEF_CALLBACK *set_accelerator_at)(cef_menu_model_t *, int, int, int, int, int);
  int(CEF_CALLBACK *remove_accelerator)(cef_menu_model_t *, int);
  int(CEF_CALLBACK *remove_accelerator_at)(cef_menu_model_t *, int);
  // The four int pointers are outputs the getter fills. They match the four trailing ints of
  // set_accelerator.
  int(CEF_CALLBACK *get_accelerator)(cef_menu_model_t *, int, int *, int *, int *, int *);
  int(CEF_CALLBACK *get_accelerator_at)(cef_menu_model_t *, int, int *, int *, int *, int *);
  int(CEF_CALLBACK *set_color)(cef_menu_model_t *, int, cef_menu_color_type_t, cef_color_t);
  int(CEF_CALLBACK *set_color_at)(cef_menu_model_t *, int, cef_menu_color_type_t, cef_color_t);
  int(CEF_CALLBACK *get_color)(cef_menu_model_t *, int, cef_menu_color_type_t, cef_color_t *);
  int(CEF_CALLBACK *get_color_at)(cef_menu_model_t *, int, cef_menu_color_type_t, cef_color_t *);
  int(CEF_CALLBACK *set_font_list)(cef_menu_model_t *, int, const cef_string_t *);
  int(CEF_CALLBACK *set_font_list_at)(cef_menu_model_t *, int, const cef_string_t *);
};

// 56 bytes
struct _cef_callback_t {
  // The 56 bytes are the 40-byte base plus cont and cancel.
  cef_base_ref_counted_t base;
  void(CEF_CALLBACK *cont)(cef_callback_t *);
  void(CEF_CALLBACK *cancel)(cef_callback_t *);
};

// 48 bytes
struct _cef_completion_callback_t {
  // The 48 bytes are the 40-byte base plus on_complete, which takes no result.
  cef_base_ref_counted_t base;
  void(CEF_CALLBACK *on_complete)(cef_completion_callback_t *);
};

// 48 bytes
struct _cef_set_cookie_callback_t {
  cef_base_ref_counted_t base;
  // Unlike the completion callback, on_complete here carries an int result.
  void(CEF_CALLBACK *on_complete)(cef_set_cookie_callback_t *, int);
};

// 48 bytes
struct _cef_delete_cookies_callback_t {
  cef_base_ref_counted_t base;
  // on_complete carries an int result. It is used by delete_cookies.
  void(CEF_CALLBACK *on_complete)(cef_delete_cookies_callback_t *, int);
};

// 56 bytes
struct _cef_request_callback_t {
  cef_base_ref_counted_t base;
  // cont takes an int and cancel takes none. on_quota_request, on_certificate_error and
  // on_before_resource_load hand this callback out.
  void(CEF_CALLBACK *cont)(cef_request_callback_t *, int);
  void(CEF_CALLBACK *cancel)(cef_request_callback_t *);
};

// 104 bytes
struct _cef_resource_request_handler_t {
  // The 104 bytes are the 40-byte base plus eight function pointers.
  cef_base_ref_counted_t base;
  cef_cookie_access_filter_t *(CEF_CALLBACK *get_cookie_access_filter)(
      cef_resource_request_handler_t *, cef_browser_t *, cef_frame_t *, cef_request_t *);
  // on_before_resource_load returns cef_return_value_t and also gets a cef_request_callback_t. The
  // callback's cont can resume the request later.
  cef_return_value_t(CEF_CALLBACK *on_before_resource_load)(cef_resource_request_handler_t *,
                                                            cef_browser_t *, cef_frame_t *,
                                                            cef_request_t *,
                                                            cef_request_callback_t *);
  cef_resource_handler_t *(CEF_CALLBACK *get_resource_handler)(cef_resource_request_handler_t *,
                                                               cef_browser_t *, cef_frame_t *,
                                                               cef_request_t *);
  void(CEF_CALLBACK *on_resource_redirect)(cef_resource_request_handler_t *, cef_browser_t *,
                                           cef_frame_t *, cef_request_t *, cef_response_t *,
                                           cef_string_t *);
  int(CEF_CALLBACK *on_resource_response)(cef_resource_request_handler_t *, cef_browser_t *,
                                          cef_frame_t *, cef_request_t *, cef_response_t *);
  cef_response_filter_t *(CEF_CALLBACK *get_resource_response_filter)(
      cef_resource_request_handler_t *, cef_browser_t *, cef_frame_t *, cef_request_t *,
      cef_response_t *);
  void(CEF_CALLBACK *on_resource_load_complete)(cef_resource_request_handler_t *, cef_browser_t *,
                                                cef_frame_t *, cef_request_t *, cef_response_t *,
                                                cef_urlrequest_status_t, int64_t);
  // on_protocol_execution writes its decision through the int pointer, the only output among its
  // arguments.
  void(CEF_CALLBACK *on_protocol_execution)(cef_resource_request_handler_t *, cef_browser_t *,
                                            cef_frame_t *, cef_request_t *, int *);
};

// 272 bytes
struct _cef_dictionary_value_t {
  // The 272 bytes are the 40-byte base plus twenty-nine function pointers. The members mirror the
  // list value's, keyed by string instead of by index.
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK *is_valid)(cef_dictionary_value_t *);
  int(CEF_CALLBACK *is_owned)(cef_dictionary_value_t *);
  int(CEF_CALLBACK *is_read_only)(cef_dictionary_value_t *);
  int(CEF_CALLBACK *is_same)(cef_dictionary_value_t *, cef_dictionary_value_t *);
  int(CEF_CALLBACK *is_equal)(cef_dictionary_value_t *, cef_dictionary_value_t *);
  // Unlike the list's copy, this copy takes an int, which the dictionary reads as an option for
  // how the copy is made.
  cef_dictionary_value_t *(CEF_CALLBACK *copy)(cef_dictionary_value_t *, int);
  size_t(CEF_CALLBACK *get_size)(cef_dictionary_value_t *);
  int(CEF_CALLBACK *clear)(cef_dictionary_value_t *);
  int(CEF_CALLBACK *has_key)(cef_dictionary_value_t *, const cef_string_t *);
  int(CEF_CALLBACK *get_keys)(cef_dictionary_value_t *, cef_string_list_t);
  int(CEF_CALLBACK *remove)(cef_dictionary_value_t *, const cef_string_t *);
  cef_value_type_t(CEF_CALLBACK *get_type)(cef_dictionary_value_t *, const cef_string_t *);
  cef_value_t *(CEF_CALLBACK *get_value)(cef_dictionary_value_t *, const cef_string_t *);
  int(CEF_CALLBACK *get_bool)(cef_dictionary_value_t *, const cef_string_t *);
  int(CEF_CALLBACK *get_int)(cef_dictionary_value_t *, const cef_string_t *);
  double(CEF_CALLBACK *get_double)(cef_dictionary_value_t *, const cef_string_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_string)(cef_dictionary_value_t *, const cef_string_t *);
  cef_binary_value_t *(CEF_CALLBACK *get_binary)(cef_dictionary_value_t *, const cef_string_t *);
  cef_dictionary_value_t *(CEF_CALLBACK *get_dictionary)(cef_dictionary_value_t *,
                                                         const cef_string_t *);
  cef_list_value_t *(CEF_CALLBACK *get_list)(cef_dictionary_value_t *, const cef_string_t *);
  int(CEF_CALLBACK *set_value)(cef_dictionary_value_t *, const cef_string_t *, cef_value_t *);
  int(CEF_CALLBACK *set_null)(cef_dictionary_value_t *, const cef_string_t *);
  int(CEF_CALLBACK *set_bool)(cef_dictionary_value_t *, const cef_string_t *, int);
  int(CEF_CALLBACK *set_int)(cef_dictionary_value_t *, const cef_string_t *, int);
  int(CEF_CALLBACK *set_double)(cef_dictionary_value_t *, const cef_string_t *, double);
  int(CEF_CALLBACK *set_string)(cef_dictionary_value_t *, const cef_string_t *,
                                const cef_string_t *);
  int(CEF_CALLBACK *set_binary)(cef_dictionary_value_t *, const cef_string_t *,
                                cef_binary_value_t *);
  int(CEF_CALLBACK *set_dictionary)(cef_dictionary_value_t *, const cef_string_t *,
                                    cef_dictionary_value_t *);
  int(CEF_CALLBACK *set_list)(cef_dictionary_value_t *, const cef_string_t *, cef_list_value_t *);
};

// 216 bytes
struct _cef_value_t {
  // The 216 bytes are the 40-byte base plus twenty-two function pointers.
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK *is_valid)(cef_value_t *);
  int(CEF_CALLBACK *is_owned)(cef_value_t *);
  int(CEF_CALLBACK *is_read_only)(cef_value_t *);
  int(CEF_CALLBACK *is_same)(cef_value_t *, cef_value_t *);
  int(CEF_CALLBACK *is_equal)(cef_value_t *, cef_value_t *);
  cef_value_t *(CEF_CALLBACK *copy)(cef_value_t *);
  // get_type reports which of the typed getters matches the stored value.
  cef_value_type_t(CEF_CALLBACK *get_type)(cef_value_t *);
  int(CEF_CALLBACK *get_bool)(cef_value_t *);
  int(CEF_CALLBACK *get_int)(cef_value_t *);
  double(CEF_CALLBACK *get_double)(cef_value_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_string)(cef_value_t *);
  cef_binary_value_t *(CEF_CALLBACK *get_binary)(cef_value_t *);
  cef_dictionary_value_t *(CEF_CALLBACK *get_dictionary)(cef_value_t *);
  cef_list_value_t *(CEF_CALLBACK *get_list)(cef_value_t *);
  int(CEF_CALLBACK *set_null)(cef_value_t *);
  int(CEF_CALLBACK *set_bool)(cef_value_t *, int);
  int(CEF_CALLBACK *set_int)(cef_value_t *, int);
  int(CEF_CALLBACK *set_double)(cef_value_t *, double);
  int(CEF_CALLBACK *set_string)(cef_value_t *, const cef_string_t *);
  int(CEF_CALLBACK *set_binary)(cef_value_t *, cef_binary_value_t *);
  int(CEF_CALLBACK *set_dictionary)(cef_value_t *, cef_dictionary_value_t *);
  int(CEF_CALLBACK *set_list)(cef_value_t *, cef_list_value_t *);
};

// 96 bytes
struct _cef_binary_value_t {
  // The 96 bytes are the 40-byte base plus seven function pointers.
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK *is_valid)(cef_binary_value_t *);
  int(CEF_CALLBACK *is_owned)(cef_binary_value_t *);
  int(CEF_CALLBACK *is_same)(cef_binary_value_t *, cef_binary_value_t *);
  int(CEF_CALLBACK *is_equal)(cef_binary_value_t *, cef_binary_value_t *);
  cef_binary_value_t *(CEF_CALLBACK *copy)(cef_binary_value_t *);
  size_t(CEF_CALLBACK *get_size)(cef_binary_value_t *);
  // get_data takes a buffer, its size and a further size_t, and returns a size_t count. get_size
  // tells the full length to ask for.
  size_t(CEF_CALLBACK *get_data)(cef_binary_value_t *, void *, size_t, size_t);
};

// 168 bytes
struct _cef_response_t {
  // The 168 bytes are the 40-byte base plus sixteen function pointers, mostly paired get_ and set_
  // members.
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK *is_read_only)(cef_response_t *);
  cef_errorcode_t(CEF_CALLBACK *get_error)(cef_response_t *);
  void(CEF_CALLBACK *set_error)(cef_response_t *, cef_errorcode_t);
  int(CEF_CALLBACK *get_status)(cef_response_t *);
  void(CEF_CALLBACK *set_status)(cef_response_t *, int);
  cef_string_userfree_t(CEF_CALLBACK *get_status_text)(cef_response_t *);
  void(CEF_CALLBACK *set_status_text)(cef_response_t *, const cef_string_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_mime_type)(cef_response_t *);
  void(CEF_CALLBACK *set_mime_type)(cef_response_t *, const cef_string_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_charset)(cef_response_t *);
  void(CEF_CALLBACK *set_charset)(cef_response_t *, const cef_string_t *);
  cef_string_userfree_t(CEF_CALLBACK *get_header)(cef_response_t *, const cef_string_t *);
  // The header map is filled into or read from a caller-owned cef_string_multimap_t. Its handle is
  // allocated and freed through the multimap functions in the global functions header.
  void(CEF_CALLBACK *get_header_map)(cef_response_t *, cef_string_multimap_t);
  void(CEF_CALLBACK *set_header_map)(cef_response_t *, cef_string_multimap_t);
  cef_string_userfree_t(CEF_CALLBACK *get_url)(cef_response_t *);
  void(CEF_CALLBACK *set_url)(cef_response_t *, const cef_string_t *);
};

}  // extern "C"
