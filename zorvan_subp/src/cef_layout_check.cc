// Compile-time check of our CEF declarations against the branch-3809
// 64-bit layouts: every structure size and every member offset.
#include <cstddef>

#include "cef/cef_capi.h"

// cef_base_ref_counted_t is the head of every reference-counted structure below. Its size member
// at 0 and four 8-byte slots at 8, 16, 24 and 32 end at 40. Because a failed static_assert stops
// compilation with its message, a drift in these declarations shows up at build time rather than
// as CEF calling the wrong slot.
static_assert(sizeof(cef_base_ref_counted_t) == 40, "cef_base_ref_counted_t size");
// The size member leads the structure, so CEF can read how large the caller's copy is before
// anything else.
static_assert(offsetof(cef_base_ref_counted_t, size) == 0, "cef_base_ref_counted_t.size");
// The slots step by 8, the pointer width on the 64-bit target these asserts fix; a 4-byte step
// would mean a 32-bit build.
static_assert(offsetof(cef_base_ref_counted_t, add_ref) == 8, "cef_base_ref_counted_t.add_ref");
static_assert(offsetof(cef_base_ref_counted_t, release) == 16, "cef_base_ref_counted_t.release");
static_assert(offsetof(cef_base_ref_counted_t, has_one_ref) == 24,
              "cef_base_ref_counted_t.has_one_ref");
// The last slot at 32 plus its 8 bytes gives the 40 asserted above, with no trailing padding.
static_assert(offsetof(cef_base_ref_counted_t, has_at_least_one_ref) == 32,
              "cef_base_ref_counted_t.has_at_least_one_ref");
// A UTF-16 string holds a pointer at 0, a length at 8 and a destructor slot at 16, which makes 24
// bytes. That is why every string member in the settings structures below sits 24 after the one
// before it.
static_assert(sizeof(cef_string_utf16_t) == 24, "cef_string_utf16_t size");
static_assert(offsetof(cef_string_utf16_t, str) == 0, "cef_string_utf16_t.str");
// The length follows the pointer directly; an 8-byte length is what the step to 16 shows.
static_assert(offsetof(cef_string_utf16_t, length) == 8, "cef_string_utf16_t.length");
// The destructor slot ends the structure at 24.
static_assert(offsetof(cef_string_utf16_t, dtor) == 16, "cef_string_utf16_t.dtor");
// The UTF-8 string repeats the UTF-16 layout member for member, so both string kinds take 24 bytes
// wherever they are embedded.
static_assert(sizeof(cef_string_utf8_t) == 24, "cef_string_utf8_t size");
static_assert(offsetof(cef_string_utf8_t, str) == 0, "cef_string_utf8_t.str");
static_assert(offsetof(cef_string_utf8_t, length) == 8, "cef_string_utf8_t.length");
static_assert(offsetof(cef_string_utf8_t, dtor) == 16, "cef_string_utf8_t.dtor");
// cef_main_args_t holds a single 8-byte member at 0 and nothing else.
static_assert(sizeof(cef_main_args_t) == 8, "cef_main_args_t size");
static_assert(offsetof(cef_main_args_t, instance) == 0, "cef_main_args_t.instance");
// Worked layout: ex_style at 0, a 24-byte string at 8 ending at 32, four 4-byte members at 32 to
// 48, then three members 8 apart at 56, 64 and 72, three at 72, 76 and 80, and window at 88; 88
// plus 8 gives 96.
static_assert(sizeof(cef_window_info_t) == 96, "cef_window_info_t size");
static_assert(offsetof(cef_window_info_t, ex_style) == 0, "cef_window_info_t.ex_style");
// window_name starts at 8, not 4, because the 24-byte string holds a pointer and needs 8-byte
// alignment.
static_assert(offsetof(cef_window_info_t, window_name) == 8, "cef_window_info_t.window_name");
// 8 for window_name's start plus its 24 bytes puts style at 32.
static_assert(offsetof(cef_window_info_t, style) == 32, "cef_window_info_t.style");
static_assert(offsetof(cef_window_info_t, x) == 36, "cef_window_info_t.x");
static_assert(offsetof(cef_window_info_t, y) == 40, "cef_window_info_t.y");
static_assert(offsetof(cef_window_info_t, width) == 44, "cef_window_info_t.width");
static_assert(offsetof(cef_window_info_t, height) == 48, "cef_window_info_t.height");
// parent_window sits 8 past height's start at 48, so it lands on the 8-byte boundary at 56.
static_assert(offsetof(cef_window_info_t, parent_window) == 56, "cef_window_info_t.parent_window");
static_assert(offsetof(cef_window_info_t, menu) == 64, "cef_window_info_t.menu");
// menu at 64 plus 8 gives 72; from here three members follow 4 apart.
static_assert(offsetof(cef_window_info_t, windowless_rendering_enabled) == 72,
              "cef_window_info_t.windowless_rendering_enabled");
static_assert(offsetof(cef_window_info_t, shared_texture_enabled) == 76,
              "cef_window_info_t.shared_texture_enabled");
static_assert(offsetof(cef_window_info_t, external_begin_frame_enabled) == 80,
              "cef_window_info_t.external_begin_frame_enabled");
// window starts at 88, the next 8-byte boundary after external_begin_frame_enabled at 80 and its 4
// bytes, and its 8 bytes close the structure at 96.
static_assert(offsetof(cef_window_info_t, window) == 88, "cef_window_info_t.window");
// Worked layout: size at 0, no_sandbox at 8, then strings 24 apart mixed with runs of 4-byte
// members. The last string starts at 408, and 408 plus 24 gives the asserted 432.
static_assert(sizeof(cef_settings_t) == 432, "cef_settings_t size");
static_assert(offsetof(cef_settings_t, size) == 0, "cef_settings_t.size");
// no_sandbox sits at 8 and the first string at 16, so 8 bytes lie between them.
static_assert(offsetof(cef_settings_t, no_sandbox) == 8, "cef_settings_t.no_sandbox");
// Three strings follow at 16, 40 and 64, each 24 past the one before.
static_assert(offsetof(cef_settings_t, browser_subprocess_path) == 16,
              "cef_settings_t.browser_subprocess_path");
static_assert(offsetof(cef_settings_t, framework_dir_path) == 40,
              "cef_settings_t.framework_dir_path");
static_assert(offsetof(cef_settings_t, main_bundle_path) == 64, "cef_settings_t.main_bundle_path");
// The third string ends at 64 plus 24, which is 88; four members 4 apart then take 88 to 104.
static_assert(offsetof(cef_settings_t, multi_threaded_message_loop) == 88,
              "cef_settings_t.multi_threaded_message_loop");
static_assert(offsetof(cef_settings_t, external_message_pump) == 92,
              "cef_settings_t.external_message_pump");
static_assert(offsetof(cef_settings_t, windowless_rendering_enabled) == 96,
              "cef_settings_t.windowless_rendering_enabled");
static_assert(offsetof(cef_settings_t, command_line_args_disabled) == 100,
              "cef_settings_t.command_line_args_disabled");
// 100 plus 4 is 104, already on an 8-byte boundary, so cache_path needs no padding before it.
static_assert(offsetof(cef_settings_t, cache_path) == 104, "cef_settings_t.cache_path");
static_assert(offsetof(cef_settings_t, root_cache_path) == 128, "cef_settings_t.root_cache_path");
static_assert(offsetof(cef_settings_t, user_data_path) == 152, "cef_settings_t.user_data_path");
// Three strings at 104, 128 and 152 end at 176, where two 4-byte members begin.
static_assert(offsetof(cef_settings_t, persist_session_cookies) == 176,
              "cef_settings_t.persist_session_cookies");
static_assert(offsetof(cef_settings_t, persist_user_preferences) == 180,
              "cef_settings_t.persist_user_preferences");
// 180 plus 4 gives 184 for user_agent, again aligned without a gap.
static_assert(offsetof(cef_settings_t, user_agent) == 184, "cef_settings_t.user_agent");
static_assert(offsetof(cef_settings_t, product_version) == 208, "cef_settings_t.product_version");
static_assert(offsetof(cef_settings_t, locale) == 232, "cef_settings_t.locale");
static_assert(offsetof(cef_settings_t, log_file) == 256, "cef_settings_t.log_file");
// Four strings at 184, 208, 232 and 256 end at 280, where log_severity begins.
static_assert(offsetof(cef_settings_t, log_severity) == 280, "cef_settings_t.log_severity");
// javascript_flags starts 8 after log_severity, at the 8-byte boundary 288 that its embedded
// pointer needs.
static_assert(offsetof(cef_settings_t, javascript_flags) == 288, "cef_settings_t.javascript_flags");
static_assert(offsetof(cef_settings_t, resources_dir_path) == 312,
              "cef_settings_t.resources_dir_path");
// Three strings at 288, 312 and 336 end at 360.
static_assert(offsetof(cef_settings_t, locales_dir_path) == 336, "cef_settings_t.locales_dir_path");
// From 360 six members follow 4 apart up to 380, ending at 384.
static_assert(offsetof(cef_settings_t, pack_loading_disabled) == 360,
              "cef_settings_t.pack_loading_disabled");
static_assert(offsetof(cef_settings_t, remote_debugging_port) == 364,
              "cef_settings_t.remote_debugging_port");
static_assert(offsetof(cef_settings_t, uncaught_exception_stack_size) == 368,
              "cef_settings_t.uncaught_exception_stack_size");
static_assert(offsetof(cef_settings_t, ignore_certificate_errors) == 372,
              "cef_settings_t.ignore_certificate_errors");
static_assert(offsetof(cef_settings_t, enable_net_security_expiration) == 376,
              "cef_settings_t.enable_net_security_expiration");
// background_color is the last of that run; its 4 bytes end exactly where the next string may
// start.
static_assert(offsetof(cef_settings_t, background_color) == 380, "cef_settings_t.background_color");
// Two strings remain, at 384 and 408.
static_assert(offsetof(cef_settings_t, accept_language_list) == 384,
              "cef_settings_t.accept_language_list");
// 408 plus 24 gives the asserted size of 432, with no trailing padding.
static_assert(offsetof(cef_settings_t, application_client_id_for_file_scanning) == 408,
              "cef_settings_t.application_client_id_for_file_scanning");
// Worked layout: size at 0, windowless_frame_rate at 8, six strings from 16 to 136, four 4-byte
// members from 160, one string at 176, eighteen 4-byte members from 200 to 268, and a last string
// at 272; 272 plus 24 gives 296.
static_assert(sizeof(cef_browser_settings_t) == 296, "cef_browser_settings_t size");
static_assert(offsetof(cef_browser_settings_t, size) == 0, "cef_browser_settings_t.size");
// windowless_frame_rate follows the leading size member at 8, and the first string begins 8 later
// at 16.
static_assert(offsetof(cef_browser_settings_t, windowless_frame_rate) == 8,
              "cef_browser_settings_t.windowless_frame_rate");
// The six font family strings sit 24 apart at 16, 40, 64, 88, 112 and 136.
static_assert(offsetof(cef_browser_settings_t, standard_font_family) == 16,
              "cef_browser_settings_t.standard_font_family");
static_assert(offsetof(cef_browser_settings_t, fixed_font_family) == 40,
              "cef_browser_settings_t.fixed_font_family");
static_assert(offsetof(cef_browser_settings_t, serif_font_family) == 64,
              "cef_browser_settings_t.serif_font_family");
static_assert(offsetof(cef_browser_settings_t, sans_serif_font_family) == 88,
              "cef_browser_settings_t.sans_serif_font_family");
static_assert(offsetof(cef_browser_settings_t, cursive_font_family) == 112,
              "cef_browser_settings_t.cursive_font_family");
static_assert(offsetof(cef_browser_settings_t, fantasy_font_family) == 136,
              "cef_browser_settings_t.fantasy_font_family");
// 136 plus 24 puts default_font_size at 160; it opens a run of four 4-byte members.
static_assert(offsetof(cef_browser_settings_t, default_font_size) == 160,
              "cef_browser_settings_t.default_font_size");
static_assert(offsetof(cef_browser_settings_t, default_fixed_font_size) == 164,
              "cef_browser_settings_t.default_fixed_font_size");
static_assert(offsetof(cef_browser_settings_t, minimum_font_size) == 168,
              "cef_browser_settings_t.minimum_font_size");
static_assert(offsetof(cef_browser_settings_t, minimum_logical_font_size) == 172,
              "cef_browser_settings_t.minimum_logical_font_size");
// default_encoding sits at 176, right after the run ends at 172 plus 4, the next 8-byte boundary.
static_assert(offsetof(cef_browser_settings_t, default_encoding) == 176,
              "cef_browser_settings_t.default_encoding");
// 176 plus 24 gives 200 for remote_fonts, the first of eighteen members 4 apart.
static_assert(offsetof(cef_browser_settings_t, remote_fonts) == 200,
              "cef_browser_settings_t.remote_fonts");
static_assert(offsetof(cef_browser_settings_t, javascript) == 204,
              "cef_browser_settings_t.javascript");
static_assert(offsetof(cef_browser_settings_t, javascript_close_windows) == 208,
              "cef_browser_settings_t.javascript_close_windows");
static_assert(offsetof(cef_browser_settings_t, javascript_access_clipboard) == 212,
              "cef_browser_settings_t.javascript_access_clipboard");
static_assert(offsetof(cef_browser_settings_t, javascript_dom_paste) == 216,
              "cef_browser_settings_t.javascript_dom_paste");
static_assert(offsetof(cef_browser_settings_t, plugins) == 220, "cef_browser_settings_t.plugins");
static_assert(offsetof(cef_browser_settings_t, universal_access_from_file_urls) == 224,
              "cef_browser_settings_t.universal_access_from_file_urls");
static_assert(offsetof(cef_browser_settings_t, file_access_from_file_urls) == 228,
              "cef_browser_settings_t.file_access_from_file_urls");
static_assert(offsetof(cef_browser_settings_t, web_security) == 232,
              "cef_browser_settings_t.web_security");
static_assert(offsetof(cef_browser_settings_t, image_loading) == 236,
              "cef_browser_settings_t.image_loading");
static_assert(offsetof(cef_browser_settings_t, image_shrink_standalone_to_fit) == 240,
              "cef_browser_settings_t.image_shrink_standalone_to_fit");
static_assert(offsetof(cef_browser_settings_t, text_area_resize) == 244,
              "cef_browser_settings_t.text_area_resize");
static_assert(offsetof(cef_browser_settings_t, tab_to_links) == 248,
              "cef_browser_settings_t.tab_to_links");
static_assert(offsetof(cef_browser_settings_t, local_storage) == 252,
              "cef_browser_settings_t.local_storage");
static_assert(offsetof(cef_browser_settings_t, databases) == 256,
              "cef_browser_settings_t.databases");
static_assert(offsetof(cef_browser_settings_t, application_cache) == 260,
              "cef_browser_settings_t.application_cache");
static_assert(offsetof(cef_browser_settings_t, webgl) == 264, "cef_browser_settings_t.webgl");
// background_color at 268 is the eighteenth: 200 plus 17 times 4.
static_assert(offsetof(cef_browser_settings_t, background_color) == 268,
              "cef_browser_settings_t.background_color");
// 268 plus 4 reaches 272, which is already 8-aligned, so the last string needs no gap.
static_assert(offsetof(cef_browser_settings_t, accept_language_list) == 272,
              "cef_browser_settings_t.accept_language_list");
// cef_time_t is eight 4-byte members at 0 to 28, 32 bytes in all; cef_cookie_t below embeds it
// twice.
static_assert(sizeof(cef_time_t) == 32, "cef_time_t size");
static_assert(offsetof(cef_time_t, year) == 0, "cef_time_t.year");
static_assert(offsetof(cef_time_t, month) == 4, "cef_time_t.month");
static_assert(offsetof(cef_time_t, day_of_week) == 8, "cef_time_t.day_of_week");
static_assert(offsetof(cef_time_t, day_of_month) == 12, "cef_time_t.day_of_month");
static_assert(offsetof(cef_time_t, hour) == 16, "cef_time_t.hour");
static_assert(offsetof(cef_time_t, minute) == 20, "cef_time_t.minute");
static_assert(offsetof(cef_time_t, second) == 24, "cef_time_t.second");
static_assert(offsetof(cef_time_t, millisecond) == 28, "cef_time_t.millisecond");
// Worked layout: four strings at 0, 24, 48 and 72, two 4-byte members at 96 and 100, a time at
// 104, another at 136, has_expires at 168 and a time at 172. That reaches 204, which is rounded up
// to 208.
static_assert(sizeof(cef_cookie_t) == 208, "cef_cookie_t size");
static_assert(offsetof(cef_cookie_t, name) == 0, "cef_cookie_t.name");
static_assert(offsetof(cef_cookie_t, value) == 24, "cef_cookie_t.value");
static_assert(offsetof(cef_cookie_t, domain) == 48, "cef_cookie_t.domain");
static_assert(offsetof(cef_cookie_t, path) == 72, "cef_cookie_t.path");
// The fourth string ends at 72 plus 24, which is 96.
static_assert(offsetof(cef_cookie_t, secure) == 96, "cef_cookie_t.secure");
static_assert(offsetof(cef_cookie_t, httponly) == 100, "cef_cookie_t.httponly");
// creation needs only 4-byte alignment, so it starts right after httponly at 100 plus 4.
static_assert(offsetof(cef_cookie_t, creation) == 104, "cef_cookie_t.creation");
// 104 plus cef_time_t's 32 bytes gives 136.
static_assert(offsetof(cef_cookie_t, last_access) == 136, "cef_cookie_t.last_access");
// 136 plus 32 gives 168 for has_expires.
static_assert(offsetof(cef_cookie_t, has_expires) == 168, "cef_cookie_t.has_expires");
// expires at 172 ends at 204. The 4 extra bytes up to 208 come from rounding to the 8-byte
// alignment that the string pointers impose.
static_assert(offsetof(cef_cookie_t, expires) == 172, "cef_cookie_t.expires");
// cef_key_event_t: 4-byte members at 0 to 16, two 2-byte members at 20 and 22, and one more at 24,
// which is 28 bytes.
static_assert(sizeof(cef_key_event_t) == 28, "cef_key_event_t size");
static_assert(offsetof(cef_key_event_t, type) == 0, "cef_key_event_t.type");
static_assert(offsetof(cef_key_event_t, modifiers) == 4, "cef_key_event_t.modifiers");
static_assert(offsetof(cef_key_event_t, windows_key_code) == 8, "cef_key_event_t.windows_key_code");
static_assert(offsetof(cef_key_event_t, native_key_code) == 12, "cef_key_event_t.native_key_code");
static_assert(offsetof(cef_key_event_t, is_system_key) == 16, "cef_key_event_t.is_system_key");
// character and unmodified_character are 2 apart, so each takes 2 bytes.
static_assert(offsetof(cef_key_event_t, character) == 20, "cef_key_event_t.character");
static_assert(offsetof(cef_key_event_t, unmodified_character) == 22,
              "cef_key_event_t.unmodified_character");
// The structure ends at 24 plus 4. With no 8-byte member it is not rounded to 8, so 28 stands.
static_assert(offsetof(cef_key_event_t, focus_on_editable_field) == 24,
              "cef_key_event_t.focus_on_editable_field");
// Twelve members 4 apart, from 0 to 44, give 48 bytes: four value and flag pairs for position and
// size, then four visibility flags.
static_assert(sizeof(cef_popup_features_t) == 48, "cef_popup_features_t size");
static_assert(offsetof(cef_popup_features_t, x) == 0, "cef_popup_features_t.x");
static_assert(offsetof(cef_popup_features_t, xSet) == 4, "cef_popup_features_t.xSet");
static_assert(offsetof(cef_popup_features_t, y) == 8, "cef_popup_features_t.y");
static_assert(offsetof(cef_popup_features_t, ySet) == 12, "cef_popup_features_t.ySet");
static_assert(offsetof(cef_popup_features_t, width) == 16, "cef_popup_features_t.width");
static_assert(offsetof(cef_popup_features_t, widthSet) == 20, "cef_popup_features_t.widthSet");
static_assert(offsetof(cef_popup_features_t, height) == 24, "cef_popup_features_t.height");
static_assert(offsetof(cef_popup_features_t, heightSet) == 28, "cef_popup_features_t.heightSet");
static_assert(offsetof(cef_popup_features_t, menuBarVisible) == 32,
              "cef_popup_features_t.menuBarVisible");
static_assert(offsetof(cef_popup_features_t, statusBarVisible) == 36,
              "cef_popup_features_t.statusBarVisible");
static_assert(offsetof(cef_popup_features_t, toolBarVisible) == 40,
              "cef_popup_features_t.toolBarVisible");
static_assert(offsetof(cef_popup_features_t, scrollbarsVisible) == 44,
              "cef_popup_features_t.scrollbarsVisible");
// Four 4-byte members at 0, 4, 8 and 12 make 16.
static_assert(sizeof(cef_rect_t) == 16, "cef_rect_t size");
static_assert(offsetof(cef_rect_t, x) == 0, "cef_rect_t.x");
static_assert(offsetof(cef_rect_t, y) == 4, "cef_rect_t.y");
static_assert(offsetof(cef_rect_t, width) == 8, "cef_rect_t.width");
static_assert(offsetof(cef_rect_t, height) == 12, "cef_rect_t.height");
// Two 4-byte members make 8.
static_assert(sizeof(cef_point_t) == 8, "cef_point_t size");
static_assert(offsetof(cef_point_t, x) == 0, "cef_point_t.x");
static_assert(offsetof(cef_point_t, y) == 4, "cef_point_t.y");
// The same two-member, 8-byte shape as cef_point_t.
static_assert(sizeof(cef_size_t) == 8, "cef_size_t size");
static_assert(offsetof(cef_size_t, width) == 0, "cef_size_t.width");
static_assert(offsetof(cef_size_t, height) == 4, "cef_size_t.height");
// Handler tables have a 40-byte base at 0, the size asserted for cef_base_ref_counted_t, then
// 8-byte slots from 40; their size is 40 plus 8 per slot. Here 5 slots give 80.
static_assert(sizeof(cef_app_t) == 80, "cef_app_t size");
static_assert(offsetof(cef_app_t, base) == 0, "cef_app_t.base");
static_assert(offsetof(cef_app_t, on_before_command_line_processing) == 40,
              "cef_app_t.on_before_command_line_processing");
static_assert(offsetof(cef_app_t, on_register_custom_schemes) == 48,
              "cef_app_t.on_register_custom_schemes");
static_assert(offsetof(cef_app_t, get_resource_bundle_handler) == 56,
              "cef_app_t.get_resource_bundle_handler");
static_assert(offsetof(cef_app_t, get_browser_process_handler) == 64,
              "cef_app_t.get_browser_process_handler");
// This is the slot App::App fills with its lambda; it must be the fifth, at 72.
static_assert(offsetof(cef_app_t, get_render_process_handler) == 72,
              "cef_app_t.get_render_process_handler");
// 5 slots after the base, 40 to 72, give 80.
static_assert(sizeof(cef_browser_process_handler_t) == 80, "cef_browser_process_handler_t size");
static_assert(offsetof(cef_browser_process_handler_t, base) == 0,
              "cef_browser_process_handler_t.base");
static_assert(offsetof(cef_browser_process_handler_t, on_context_initialized) == 40,
              "cef_browser_process_handler_t.on_context_initialized");
static_assert(offsetof(cef_browser_process_handler_t, on_before_child_process_launch) == 48,
              "cef_browser_process_handler_t.on_before_child_process_launch");
static_assert(offsetof(cef_browser_process_handler_t, on_render_process_thread_created) == 56,
              "cef_browser_process_handler_t.on_render_process_thread_created");
static_assert(offsetof(cef_browser_process_handler_t, get_print_handler) == 64,
              "cef_browser_process_handler_t.get_print_handler");
static_assert(offsetof(cef_browser_process_handler_t, on_schedule_message_pump_work) == 72,
              "cef_browser_process_handler_t.on_schedule_message_pump_work");
// 10 slots from 40 to 112 give 120. RenderProcessHandler's constructor writes four of them, so
// their offsets are asserted one by one below.
static_assert(sizeof(cef_render_process_handler_t) == 120, "cef_render_process_handler_t size");
static_assert(offsetof(cef_render_process_handler_t, base) == 0,
              "cef_render_process_handler_t.base");
static_assert(offsetof(cef_render_process_handler_t, on_render_thread_created) == 40,
              "cef_render_process_handler_t.on_render_thread_created");
static_assert(offsetof(cef_render_process_handler_t, on_web_kit_initialized) == 48,
              "cef_render_process_handler_t.on_web_kit_initialized");
static_assert(offsetof(cef_render_process_handler_t, on_browser_created) == 56,
              "cef_render_process_handler_t.on_browser_created");
// on_browser_destroyed at 64 is the fourth slot, the one that erases a browser's entry.
static_assert(offsetof(cef_render_process_handler_t, on_browser_destroyed) == 64,
              "cef_render_process_handler_t.on_browser_destroyed");
static_assert(offsetof(cef_render_process_handler_t, get_load_handler) == 72,
              "cef_render_process_handler_t.get_load_handler");
// on_context_created at 80 is where the handler is made and stored functions are installed.
static_assert(offsetof(cef_render_process_handler_t, on_context_created) == 80,
              "cef_render_process_handler_t.on_context_created");
// on_context_released at 88 follows directly after on_context_created.
static_assert(offsetof(cef_render_process_handler_t, on_context_released) == 88,
              "cef_render_process_handler_t.on_context_released");
static_assert(offsetof(cef_render_process_handler_t, on_uncaught_exception) == 96,
              "cef_render_process_handler_t.on_uncaught_exception");
static_assert(offsetof(cef_render_process_handler_t, on_focused_node_changed) == 104,
              "cef_render_process_handler_t.on_focused_node_changed");
// The last slot at 112 plus 8 gives the size of 120; this one receives the "eval" and "function"
// messages.
static_assert(offsetof(cef_render_process_handler_t, on_process_message_received) == 112,
              "cef_render_process_handler_t.on_process_message_received");
// 15 slots from 40 to 152 give 160.
static_assert(sizeof(cef_client_t) == 160, "cef_client_t size");
static_assert(offsetof(cef_client_t, base) == 0, "cef_client_t.base");
static_assert(offsetof(cef_client_t, get_audio_handler) == 40, "cef_client_t.get_audio_handler");
static_assert(offsetof(cef_client_t, get_context_menu_handler) == 48,
              "cef_client_t.get_context_menu_handler");
static_assert(offsetof(cef_client_t, get_dialog_handler) == 56, "cef_client_t.get_dialog_handler");
static_assert(offsetof(cef_client_t, get_display_handler) == 64,
              "cef_client_t.get_display_handler");
static_assert(offsetof(cef_client_t, get_download_handler) == 72,
              "cef_client_t.get_download_handler");
static_assert(offsetof(cef_client_t, get_drag_handler) == 80, "cef_client_t.get_drag_handler");
static_assert(offsetof(cef_client_t, get_find_handler) == 88, "cef_client_t.get_find_handler");
static_assert(offsetof(cef_client_t, get_focus_handler) == 96, "cef_client_t.get_focus_handler");
static_assert(offsetof(cef_client_t, get_jsdialog_handler) == 104,
              "cef_client_t.get_jsdialog_handler");
static_assert(offsetof(cef_client_t, get_keyboard_handler) == 112,
              "cef_client_t.get_keyboard_handler");
static_assert(offsetof(cef_client_t, get_life_span_handler) == 120,
              "cef_client_t.get_life_span_handler");
static_assert(offsetof(cef_client_t, get_load_handler) == 128, "cef_client_t.get_load_handler");
static_assert(offsetof(cef_client_t, get_render_handler) == 136, "cef_client_t.get_render_handler");
static_assert(offsetof(cef_client_t, get_request_handler) == 144,
              "cef_client_t.get_request_handler");
// The client's own message slot at 152 is a different table from the render-process slot at 112;
// they must not be confused.
static_assert(offsetof(cef_client_t, on_process_message_received) == 152,
              "cef_client_t.on_process_message_received");
// 4 slots from 40 to 64 give 72.
static_assert(sizeof(cef_context_menu_handler_t) == 72, "cef_context_menu_handler_t size");
static_assert(offsetof(cef_context_menu_handler_t, base) == 0, "cef_context_menu_handler_t.base");
static_assert(offsetof(cef_context_menu_handler_t, on_before_context_menu) == 40,
              "cef_context_menu_handler_t.on_before_context_menu");
static_assert(offsetof(cef_context_menu_handler_t, run_context_menu) == 48,
              "cef_context_menu_handler_t.run_context_menu");
static_assert(offsetof(cef_context_menu_handler_t, on_context_menu_command) == 56,
              "cef_context_menu_handler_t.on_context_menu_command");
static_assert(offsetof(cef_context_menu_handler_t, on_context_menu_dismissed) == 64,
              "cef_context_menu_handler_t.on_context_menu_dismissed");
// One slot at 40 gives 48.
static_assert(sizeof(cef_cookie_visitor_t) == 48, "cef_cookie_visitor_t size");
static_assert(offsetof(cef_cookie_visitor_t, base) == 0, "cef_cookie_visitor_t.base");
static_assert(offsetof(cef_cookie_visitor_t, visit) == 40, "cef_cookie_visitor_t.visit");
// 9 slots from 40 to 104 give 112.
static_assert(sizeof(cef_display_handler_t) == 112, "cef_display_handler_t size");
static_assert(offsetof(cef_display_handler_t, base) == 0, "cef_display_handler_t.base");
static_assert(offsetof(cef_display_handler_t, on_address_change) == 40,
              "cef_display_handler_t.on_address_change");
static_assert(offsetof(cef_display_handler_t, on_title_change) == 48,
              "cef_display_handler_t.on_title_change");
static_assert(offsetof(cef_display_handler_t, on_favicon_urlchange) == 56,
              "cef_display_handler_t.on_favicon_urlchange");
static_assert(offsetof(cef_display_handler_t, on_fullscreen_mode_change) == 64,
              "cef_display_handler_t.on_fullscreen_mode_change");
static_assert(offsetof(cef_display_handler_t, on_tooltip) == 72,
              "cef_display_handler_t.on_tooltip");
static_assert(offsetof(cef_display_handler_t, on_status_message) == 80,
              "cef_display_handler_t.on_status_message");
static_assert(offsetof(cef_display_handler_t, on_console_message) == 88,
              "cef_display_handler_t.on_console_message");
static_assert(offsetof(cef_display_handler_t, on_auto_resize) == 96,
              "cef_display_handler_t.on_auto_resize");
static_assert(offsetof(cef_display_handler_t, on_loading_progress_change) == 104,
              "cef_display_handler_t.on_loading_progress_change");
// Two slots at 40 and 48 give 56.
static_assert(sizeof(cef_download_handler_t) == 56, "cef_download_handler_t size");
static_assert(offsetof(cef_download_handler_t, base) == 0, "cef_download_handler_t.base");
static_assert(offsetof(cef_download_handler_t, on_before_download) == 40,
              "cef_download_handler_t.on_before_download");
static_assert(offsetof(cef_download_handler_t, on_download_updated) == 48,
              "cef_download_handler_t.on_download_updated");
// 3 slots give 64.
static_assert(sizeof(cef_focus_handler_t) == 64, "cef_focus_handler_t size");
static_assert(offsetof(cef_focus_handler_t, base) == 0, "cef_focus_handler_t.base");
static_assert(offsetof(cef_focus_handler_t, on_take_focus) == 40,
              "cef_focus_handler_t.on_take_focus");
static_assert(offsetof(cef_focus_handler_t, on_set_focus) == 48,
              "cef_focus_handler_t.on_set_focus");
static_assert(offsetof(cef_focus_handler_t, on_got_focus) == 56,
              "cef_focus_handler_t.on_got_focus");
// 4 slots give 72.
static_assert(sizeof(cef_jsdialog_handler_t) == 72, "cef_jsdialog_handler_t size");
static_assert(offsetof(cef_jsdialog_handler_t, base) == 0, "cef_jsdialog_handler_t.base");
static_assert(offsetof(cef_jsdialog_handler_t, on_jsdialog) == 40,
              "cef_jsdialog_handler_t.on_jsdialog");
static_assert(offsetof(cef_jsdialog_handler_t, on_before_unload_dialog) == 48,
              "cef_jsdialog_handler_t.on_before_unload_dialog");
static_assert(offsetof(cef_jsdialog_handler_t, on_reset_dialog_state) == 56,
              "cef_jsdialog_handler_t.on_reset_dialog_state");
static_assert(offsetof(cef_jsdialog_handler_t, on_dialog_closed) == 64,
              "cef_jsdialog_handler_t.on_dialog_closed");
// Two slots give 56.
static_assert(sizeof(cef_keyboard_handler_t) == 56, "cef_keyboard_handler_t size");
static_assert(offsetof(cef_keyboard_handler_t, base) == 0, "cef_keyboard_handler_t.base");
static_assert(offsetof(cef_keyboard_handler_t, on_pre_key_event) == 40,
              "cef_keyboard_handler_t.on_pre_key_event");
static_assert(offsetof(cef_keyboard_handler_t, on_key_event) == 48,
              "cef_keyboard_handler_t.on_key_event");
// 4 slots from 40 to 64 give 72.
static_assert(sizeof(cef_life_span_handler_t) == 72, "cef_life_span_handler_t size");
static_assert(offsetof(cef_life_span_handler_t, base) == 0, "cef_life_span_handler_t.base");
static_assert(offsetof(cef_life_span_handler_t, on_before_popup) == 40,
              "cef_life_span_handler_t.on_before_popup");
static_assert(offsetof(cef_life_span_handler_t, on_after_created) == 48,
              "cef_life_span_handler_t.on_after_created");
static_assert(offsetof(cef_life_span_handler_t, do_close) == 56,
              "cef_life_span_handler_t.do_close");
static_assert(offsetof(cef_life_span_handler_t, on_before_close) == 64,
              "cef_life_span_handler_t.on_before_close");
// 4 slots give 72.
static_assert(sizeof(cef_load_handler_t) == 72, "cef_load_handler_t size");
static_assert(offsetof(cef_load_handler_t, base) == 0, "cef_load_handler_t.base");
static_assert(offsetof(cef_load_handler_t, on_loading_state_change) == 40,
              "cef_load_handler_t.on_loading_state_change");
static_assert(offsetof(cef_load_handler_t, on_load_start) == 48,
              "cef_load_handler_t.on_load_start");
static_assert(offsetof(cef_load_handler_t, on_load_end) == 56, "cef_load_handler_t.on_load_end");
static_assert(offsetof(cef_load_handler_t, on_load_error) == 64,
              "cef_load_handler_t.on_load_error");
// 10 slots from 40 to 112 give 120.
static_assert(sizeof(cef_request_handler_t) == 120, "cef_request_handler_t size");
static_assert(offsetof(cef_request_handler_t, base) == 0, "cef_request_handler_t.base");
static_assert(offsetof(cef_request_handler_t, on_before_browse) == 40,
              "cef_request_handler_t.on_before_browse");
static_assert(offsetof(cef_request_handler_t, on_open_urlfrom_tab) == 48,
              "cef_request_handler_t.on_open_urlfrom_tab");
static_assert(offsetof(cef_request_handler_t, get_resource_request_handler) == 56,
              "cef_request_handler_t.get_resource_request_handler");
static_assert(offsetof(cef_request_handler_t, get_auth_credentials) == 64,
              "cef_request_handler_t.get_auth_credentials");
static_assert(offsetof(cef_request_handler_t, on_quota_request) == 72,
              "cef_request_handler_t.on_quota_request");
static_assert(offsetof(cef_request_handler_t, on_certificate_error) == 80,
              "cef_request_handler_t.on_certificate_error");
static_assert(offsetof(cef_request_handler_t, on_select_client_certificate) == 88,
              "cef_request_handler_t.on_select_client_certificate");
static_assert(offsetof(cef_request_handler_t, on_plugin_crashed) == 96,
              "cef_request_handler_t.on_plugin_crashed");
static_assert(offsetof(cef_request_handler_t, on_render_view_ready) == 104,
              "cef_request_handler_t.on_render_view_ready");
static_assert(offsetof(cef_request_handler_t, on_render_process_terminated) == 112,
              "cef_request_handler_t.on_render_process_terminated");
// One slot gives 48, the same shape as cef_cookie_visitor_t.
static_assert(sizeof(cef_string_visitor_t) == 48, "cef_string_visitor_t size");
static_assert(offsetof(cef_string_visitor_t, base) == 0, "cef_string_visitor_t.base");
static_assert(offsetof(cef_string_visitor_t, visit) == 40, "cef_string_visitor_t.visit");
// 20 slots from 40 to 192 give 200.
static_assert(sizeof(cef_browser_t) == 200, "cef_browser_t size");
static_assert(offsetof(cef_browser_t, base) == 0, "cef_browser_t.base");
static_assert(offsetof(cef_browser_t, get_host) == 40, "cef_browser_t.get_host");
static_assert(offsetof(cef_browser_t, can_go_back) == 48, "cef_browser_t.can_go_back");
static_assert(offsetof(cef_browser_t, go_back) == 56, "cef_browser_t.go_back");
static_assert(offsetof(cef_browser_t, can_go_forward) == 64, "cef_browser_t.can_go_forward");
static_assert(offsetof(cef_browser_t, go_forward) == 72, "cef_browser_t.go_forward");
static_assert(offsetof(cef_browser_t, is_loading) == 80, "cef_browser_t.is_loading");
static_assert(offsetof(cef_browser_t, reload) == 88, "cef_browser_t.reload");
static_assert(offsetof(cef_browser_t, reload_ignore_cache) == 96,
              "cef_browser_t.reload_ignore_cache");
static_assert(offsetof(cef_browser_t, stop_load) == 104, "cef_browser_t.stop_load");
// browser_id calls the slot at 112 to get the key of RenderProcessHandler::browsers.
static_assert(offsetof(cef_browser_t, get_identifier) == 112, "cef_browser_t.get_identifier");
static_assert(offsetof(cef_browser_t, is_same) == 120, "cef_browser_t.is_same");
static_assert(offsetof(cef_browser_t, is_popup) == 128, "cef_browser_t.is_popup");
static_assert(offsetof(cef_browser_t, has_document) == 136, "cef_browser_t.has_document");
// on_function_message and eval_script reach the main frame through the slot at 144.
static_assert(offsetof(cef_browser_t, get_main_frame) == 144, "cef_browser_t.get_main_frame");
static_assert(offsetof(cef_browser_t, get_focused_frame) == 152, "cef_browser_t.get_focused_frame");
static_assert(offsetof(cef_browser_t, get_frame_byident) == 160, "cef_browser_t.get_frame_byident");
static_assert(offsetof(cef_browser_t, get_frame) == 168, "cef_browser_t.get_frame");
static_assert(offsetof(cef_browser_t, get_frame_count) == 176, "cef_browser_t.get_frame_count");
static_assert(offsetof(cef_browser_t, get_frame_identifiers) == 184,
              "cef_browser_t.get_frame_identifiers");
static_assert(offsetof(cef_browser_t, get_frame_names) == 192, "cef_browser_t.get_frame_names");
// 59 slots from 40 to 504 give 512.
static_assert(sizeof(cef_browser_host_t) == 512, "cef_browser_host_t size");
static_assert(offsetof(cef_browser_host_t, base) == 0, "cef_browser_host_t.base");
static_assert(offsetof(cef_browser_host_t, get_browser) == 40, "cef_browser_host_t.get_browser");
static_assert(offsetof(cef_browser_host_t, close_browser) == 48,
              "cef_browser_host_t.close_browser");
static_assert(offsetof(cef_browser_host_t, try_close_browser) == 56,
              "cef_browser_host_t.try_close_browser");
static_assert(offsetof(cef_browser_host_t, set_focus) == 64, "cef_browser_host_t.set_focus");
static_assert(offsetof(cef_browser_host_t, get_window_handle) == 72,
              "cef_browser_host_t.get_window_handle");
static_assert(offsetof(cef_browser_host_t, get_opener_window_handle) == 80,
              "cef_browser_host_t.get_opener_window_handle");
static_assert(offsetof(cef_browser_host_t, has_view) == 88, "cef_browser_host_t.has_view");
static_assert(offsetof(cef_browser_host_t, get_client) == 96, "cef_browser_host_t.get_client");
static_assert(offsetof(cef_browser_host_t, get_request_context) == 104,
              "cef_browser_host_t.get_request_context");
static_assert(offsetof(cef_browser_host_t, get_zoom_level) == 112,
              "cef_browser_host_t.get_zoom_level");
static_assert(offsetof(cef_browser_host_t, set_zoom_level) == 120,
              "cef_browser_host_t.set_zoom_level");
static_assert(offsetof(cef_browser_host_t, run_file_dialog) == 128,
              "cef_browser_host_t.run_file_dialog");
static_assert(offsetof(cef_browser_host_t, start_download) == 136,
              "cef_browser_host_t.start_download");
static_assert(offsetof(cef_browser_host_t, download_image) == 144,
              "cef_browser_host_t.download_image");
static_assert(offsetof(cef_browser_host_t, print) == 152, "cef_browser_host_t.print");
static_assert(offsetof(cef_browser_host_t, print_to_pdf) == 160, "cef_browser_host_t.print_to_pdf");
static_assert(offsetof(cef_browser_host_t, find) == 168, "cef_browser_host_t.find");
static_assert(offsetof(cef_browser_host_t, stop_finding) == 176, "cef_browser_host_t.stop_finding");
static_assert(offsetof(cef_browser_host_t, show_dev_tools) == 184,
              "cef_browser_host_t.show_dev_tools");
static_assert(offsetof(cef_browser_host_t, close_dev_tools) == 192,
              "cef_browser_host_t.close_dev_tools");
static_assert(offsetof(cef_browser_host_t, has_dev_tools) == 200,
              "cef_browser_host_t.has_dev_tools");
static_assert(offsetof(cef_browser_host_t, get_navigation_entries) == 208,
              "cef_browser_host_t.get_navigation_entries");
static_assert(offsetof(cef_browser_host_t, set_mouse_cursor_change_disabled) == 216,
              "cef_browser_host_t.set_mouse_cursor_change_disabled");
static_assert(offsetof(cef_browser_host_t, is_mouse_cursor_change_disabled) == 224,
              "cef_browser_host_t.is_mouse_cursor_change_disabled");
static_assert(offsetof(cef_browser_host_t, replace_misspelling) == 232,
              "cef_browser_host_t.replace_misspelling");
static_assert(offsetof(cef_browser_host_t, add_word_to_dictionary) == 240,
              "cef_browser_host_t.add_word_to_dictionary");
static_assert(offsetof(cef_browser_host_t, is_window_rendering_disabled) == 248,
              "cef_browser_host_t.is_window_rendering_disabled");
static_assert(offsetof(cef_browser_host_t, was_resized) == 256, "cef_browser_host_t.was_resized");
static_assert(offsetof(cef_browser_host_t, was_hidden) == 264, "cef_browser_host_t.was_hidden");
static_assert(offsetof(cef_browser_host_t, notify_screen_info_changed) == 272,
              "cef_browser_host_t.notify_screen_info_changed");
static_assert(offsetof(cef_browser_host_t, invalidate) == 280, "cef_browser_host_t.invalidate");
static_assert(offsetof(cef_browser_host_t, send_external_begin_frame) == 288,
              "cef_browser_host_t.send_external_begin_frame");
static_assert(offsetof(cef_browser_host_t, send_key_event) == 296,
              "cef_browser_host_t.send_key_event");
static_assert(offsetof(cef_browser_host_t, send_mouse_click_event) == 304,
              "cef_browser_host_t.send_mouse_click_event");
static_assert(offsetof(cef_browser_host_t, send_mouse_move_event) == 312,
              "cef_browser_host_t.send_mouse_move_event");
static_assert(offsetof(cef_browser_host_t, send_mouse_wheel_event) == 320,
              "cef_browser_host_t.send_mouse_wheel_event");
static_assert(offsetof(cef_browser_host_t, send_touch_event) == 328,
              "cef_browser_host_t.send_touch_event");
static_assert(offsetof(cef_browser_host_t, send_focus_event) == 336,
              "cef_browser_host_t.send_focus_event");
static_assert(offsetof(cef_browser_host_t, send_capture_lost_event) == 344,
              "cef_browser_host_t.send_capture_lost_event");
static_assert(offsetof(cef_browser_host_t, notify_move_or_resize_started) == 352,
              "cef_browser_host_t.notify_move_or_resize_started");
static_assert(offsetof(cef_browser_host_t, get_windowless_frame_rate) == 360,
              "cef_browser_host_t.get_windowless_frame_rate");
static_assert(offsetof(cef_browser_host_t, set_windowless_frame_rate) == 368,
              "cef_browser_host_t.set_windowless_frame_rate");
static_assert(offsetof(cef_browser_host_t, ime_set_composition) == 376,
              "cef_browser_host_t.ime_set_composition");
static_assert(offsetof(cef_browser_host_t, ime_commit_text) == 384,
              "cef_browser_host_t.ime_commit_text");
static_assert(offsetof(cef_browser_host_t, ime_finish_composing_text) == 392,
              "cef_browser_host_t.ime_finish_composing_text");
static_assert(offsetof(cef_browser_host_t, ime_cancel_composition) == 400,
              "cef_browser_host_t.ime_cancel_composition");
static_assert(offsetof(cef_browser_host_t, drag_target_drag_enter) == 408,
              "cef_browser_host_t.drag_target_drag_enter");
static_assert(offsetof(cef_browser_host_t, drag_target_drag_over) == 416,
              "cef_browser_host_t.drag_target_drag_over");
static_assert(offsetof(cef_browser_host_t, drag_target_drag_leave) == 424,
              "cef_browser_host_t.drag_target_drag_leave");
static_assert(offsetof(cef_browser_host_t, drag_target_drop) == 432,
              "cef_browser_host_t.drag_target_drop");
static_assert(offsetof(cef_browser_host_t, drag_source_ended_at) == 440,
              "cef_browser_host_t.drag_source_ended_at");
static_assert(offsetof(cef_browser_host_t, drag_source_system_drag_ended) == 448,
              "cef_browser_host_t.drag_source_system_drag_ended");
static_assert(offsetof(cef_browser_host_t, get_visible_navigation_entry) == 456,
              "cef_browser_host_t.get_visible_navigation_entry");
static_assert(offsetof(cef_browser_host_t, set_accessibility_state) == 464,
              "cef_browser_host_t.set_accessibility_state");
static_assert(offsetof(cef_browser_host_t, set_auto_resize_enabled) == 472,
              "cef_browser_host_t.set_auto_resize_enabled");
static_assert(offsetof(cef_browser_host_t, get_extension) == 480,
              "cef_browser_host_t.get_extension");
static_assert(offsetof(cef_browser_host_t, is_background_host) == 488,
              "cef_browser_host_t.is_background_host");
static_assert(offsetof(cef_browser_host_t, set_audio_muted) == 496,
              "cef_browser_host_t.set_audio_muted");
// The last slot at 504 plus 8 gives the asserted 512.
static_assert(offsetof(cef_browser_host_t, is_audio_muted) == 504,
              "cef_browser_host_t.is_audio_muted");
// 26 slots from 40 to 240 give 248.
static_assert(sizeof(cef_frame_t) == 248, "cef_frame_t size");
static_assert(offsetof(cef_frame_t, base) == 0, "cef_frame_t.base");
// is_valid at 40 is the slot the abandoned check in execute reads, testing it for null before
// calling it.
static_assert(offsetof(cef_frame_t, is_valid) == 40, "cef_frame_t.is_valid");
static_assert(offsetof(cef_frame_t, undo) == 48, "cef_frame_t.undo");
static_assert(offsetof(cef_frame_t, redo) == 56, "cef_frame_t.redo");
static_assert(offsetof(cef_frame_t, cut) == 64, "cef_frame_t.cut");
static_assert(offsetof(cef_frame_t, copy) == 72, "cef_frame_t.copy");
static_assert(offsetof(cef_frame_t, paste) == 80, "cef_frame_t.paste");
static_assert(offsetof(cef_frame_t, del) == 88, "cef_frame_t.del");
static_assert(offsetof(cef_frame_t, select_all) == 96, "cef_frame_t.select_all");
static_assert(offsetof(cef_frame_t, view_source) == 104, "cef_frame_t.view_source");
static_assert(offsetof(cef_frame_t, get_source) == 112, "cef_frame_t.get_source");
static_assert(offsetof(cef_frame_t, get_text) == 120, "cef_frame_t.get_text");
static_assert(offsetof(cef_frame_t, load_request) == 128, "cef_frame_t.load_request");
static_assert(offsetof(cef_frame_t, load_url) == 136, "cef_frame_t.load_url");
static_assert(offsetof(cef_frame_t, load_string) == 144, "cef_frame_t.load_string");
static_assert(offsetof(cef_frame_t, execute_java_script) == 152, "cef_frame_t.execute_java_script");
// is_main at 160 decides whether a context callback tracks the frame at all.
static_assert(offsetof(cef_frame_t, is_main) == 160, "cef_frame_t.is_main");
static_assert(offsetof(cef_frame_t, is_focused) == 168, "cef_frame_t.is_focused");
static_assert(offsetof(cef_frame_t, get_name) == 176, "cef_frame_t.get_name");
static_assert(offsetof(cef_frame_t, get_identifier) == 184, "cef_frame_t.get_identifier");
static_assert(offsetof(cef_frame_t, get_parent) == 192, "cef_frame_t.get_parent");
static_assert(offsetof(cef_frame_t, get_url) == 200, "cef_frame_t.get_url");
// serve_eval_request reaches the browser through the slot at 208 before running eval_script.
static_assert(offsetof(cef_frame_t, get_browser) == 208, "cef_frame_t.get_browser");
// get_v8context at 216 supplies the context for both eval and function installation.
static_assert(offsetof(cef_frame_t, get_v8context) == 216, "cef_frame_t.get_v8context");
static_assert(offsetof(cef_frame_t, visit_dom) == 224, "cef_frame_t.visit_dom");
static_assert(offsetof(cef_frame_t, create_urlrequest) == 232, "cef_frame_t.create_urlrequest");
static_assert(offsetof(cef_frame_t, send_process_message) == 240,
              "cef_frame_t.send_process_message");
// 22 slots from 40 to 208 give 216.
static_assert(sizeof(cef_request_t) == 216, "cef_request_t size");
static_assert(offsetof(cef_request_t, base) == 0, "cef_request_t.base");
static_assert(offsetof(cef_request_t, is_read_only) == 40, "cef_request_t.is_read_only");
static_assert(offsetof(cef_request_t, get_url) == 48, "cef_request_t.get_url");
static_assert(offsetof(cef_request_t, set_url) == 56, "cef_request_t.set_url");
static_assert(offsetof(cef_request_t, get_method) == 64, "cef_request_t.get_method");
static_assert(offsetof(cef_request_t, set_method) == 72, "cef_request_t.set_method");
static_assert(offsetof(cef_request_t, set_referrer) == 80, "cef_request_t.set_referrer");
static_assert(offsetof(cef_request_t, get_referrer_url) == 88, "cef_request_t.get_referrer_url");
static_assert(offsetof(cef_request_t, get_referrer_policy) == 96,
              "cef_request_t.get_referrer_policy");
static_assert(offsetof(cef_request_t, get_post_data) == 104, "cef_request_t.get_post_data");
static_assert(offsetof(cef_request_t, set_post_data) == 112, "cef_request_t.set_post_data");
static_assert(offsetof(cef_request_t, get_header_map) == 120, "cef_request_t.get_header_map");
static_assert(offsetof(cef_request_t, set_header_map) == 128, "cef_request_t.set_header_map");
static_assert(offsetof(cef_request_t, get_header_by_name) == 136,
              "cef_request_t.get_header_by_name");
static_assert(offsetof(cef_request_t, set_header_by_name) == 144,
              "cef_request_t.set_header_by_name");
static_assert(offsetof(cef_request_t, set) == 152, "cef_request_t.set");
static_assert(offsetof(cef_request_t, get_flags) == 160, "cef_request_t.get_flags");
static_assert(offsetof(cef_request_t, set_flags) == 168, "cef_request_t.set_flags");
static_assert(offsetof(cef_request_t, get_first_party_for_cookies) == 176,
              "cef_request_t.get_first_party_for_cookies");
static_assert(offsetof(cef_request_t, set_first_party_for_cookies) == 184,
              "cef_request_t.set_first_party_for_cookies");
static_assert(offsetof(cef_request_t, get_resource_type) == 192, "cef_request_t.get_resource_type");
static_assert(offsetof(cef_request_t, get_transition_type) == 200,
              "cef_request_t.get_transition_type");
static_assert(offsetof(cef_request_t, get_identifier) == 208, "cef_request_t.get_identifier");
// 7 slots from 40 to 88 give 96.
static_assert(sizeof(cef_post_data_t) == 96, "cef_post_data_t size");
static_assert(offsetof(cef_post_data_t, base) == 0, "cef_post_data_t.base");
static_assert(offsetof(cef_post_data_t, is_read_only) == 40, "cef_post_data_t.is_read_only");
static_assert(offsetof(cef_post_data_t, has_excluded_elements) == 48,
              "cef_post_data_t.has_excluded_elements");
static_assert(offsetof(cef_post_data_t, get_element_count) == 56,
              "cef_post_data_t.get_element_count");
static_assert(offsetof(cef_post_data_t, get_elements) == 64, "cef_post_data_t.get_elements");
static_assert(offsetof(cef_post_data_t, remove_element) == 72, "cef_post_data_t.remove_element");
static_assert(offsetof(cef_post_data_t, add_element) == 80, "cef_post_data_t.add_element");
static_assert(offsetof(cef_post_data_t, remove_elements) == 88, "cef_post_data_t.remove_elements");
// 8 slots from 40 to 96 give 104.
static_assert(sizeof(cef_post_data_element_t) == 104, "cef_post_data_element_t size");
static_assert(offsetof(cef_post_data_element_t, base) == 0, "cef_post_data_element_t.base");
static_assert(offsetof(cef_post_data_element_t, is_read_only) == 40,
              "cef_post_data_element_t.is_read_only");
static_assert(offsetof(cef_post_data_element_t, set_to_empty) == 48,
              "cef_post_data_element_t.set_to_empty");
static_assert(offsetof(cef_post_data_element_t, set_to_file) == 56,
              "cef_post_data_element_t.set_to_file");
static_assert(offsetof(cef_post_data_element_t, set_to_bytes) == 64,
              "cef_post_data_element_t.set_to_bytes");
static_assert(offsetof(cef_post_data_element_t, get_type) == 72,
              "cef_post_data_element_t.get_type");
static_assert(offsetof(cef_post_data_element_t, get_file) == 80,
              "cef_post_data_element_t.get_file");
static_assert(offsetof(cef_post_data_element_t, get_bytes_count) == 88,
              "cef_post_data_element_t.get_bytes_count");
static_assert(offsetof(cef_post_data_element_t, get_bytes) == 96,
              "cef_post_data_element_t.get_bytes");
// 5 slots from 40 to 72 give 80. on_process_message_received uses is_valid at 40, get_name at 64
// and get_argument_list at 72.
static_assert(sizeof(cef_process_message_t) == 80, "cef_process_message_t size");
static_assert(offsetof(cef_process_message_t, base) == 0, "cef_process_message_t.base");
static_assert(offsetof(cef_process_message_t, is_valid) == 40, "cef_process_message_t.is_valid");
static_assert(offsetof(cef_process_message_t, is_read_only) == 48,
              "cef_process_message_t.is_read_only");
static_assert(offsetof(cef_process_message_t, copy) == 56, "cef_process_message_t.copy");
static_assert(offsetof(cef_process_message_t, get_name) == 64, "cef_process_message_t.get_name");
static_assert(offsetof(cef_process_message_t, get_argument_list) == 72,
              "cef_process_message_t.get_argument_list");
// 28 slots from 40 to 256 give 264. The getters run from get_value at 128 and the setters from
// set_value at 192.
static_assert(sizeof(cef_list_value_t) == 264, "cef_list_value_t size");
static_assert(offsetof(cef_list_value_t, base) == 0, "cef_list_value_t.base");
static_assert(offsetof(cef_list_value_t, is_valid) == 40, "cef_list_value_t.is_valid");
static_assert(offsetof(cef_list_value_t, is_owned) == 48, "cef_list_value_t.is_owned");
static_assert(offsetof(cef_list_value_t, is_read_only) == 56, "cef_list_value_t.is_read_only");
static_assert(offsetof(cef_list_value_t, is_same) == 64, "cef_list_value_t.is_same");
static_assert(offsetof(cef_list_value_t, is_equal) == 72, "cef_list_value_t.is_equal");
static_assert(offsetof(cef_list_value_t, copy) == 80, "cef_list_value_t.copy");
static_assert(offsetof(cef_list_value_t, set_size) == 88, "cef_list_value_t.set_size");
static_assert(offsetof(cef_list_value_t, get_size) == 96, "cef_list_value_t.get_size");
static_assert(offsetof(cef_list_value_t, clear) == 104, "cef_list_value_t.clear");
static_assert(offsetof(cef_list_value_t, remove) == 112, "cef_list_value_t.remove");
static_assert(offsetof(cef_list_value_t, get_type) == 120, "cef_list_value_t.get_type");
static_assert(offsetof(cef_list_value_t, get_value) == 128, "cef_list_value_t.get_value");
static_assert(offsetof(cef_list_value_t, get_bool) == 136, "cef_list_value_t.get_bool");
// get_int at 144 reads the port, id and function id arguments.
static_assert(offsetof(cef_list_value_t, get_int) == 144, "cef_list_value_t.get_int");
static_assert(offsetof(cef_list_value_t, get_double) == 152, "cef_list_value_t.get_double");
// get_string at 160 reads the script and the function name.
static_assert(offsetof(cef_list_value_t, get_string) == 160, "cef_list_value_t.get_string");
static_assert(offsetof(cef_list_value_t, get_binary) == 168, "cef_list_value_t.get_binary");
static_assert(offsetof(cef_list_value_t, get_dictionary) == 176, "cef_list_value_t.get_dictionary");
static_assert(offsetof(cef_list_value_t, get_list) == 184, "cef_list_value_t.get_list");
static_assert(offsetof(cef_list_value_t, set_value) == 192, "cef_list_value_t.set_value");
static_assert(offsetof(cef_list_value_t, set_null) == 200, "cef_list_value_t.set_null");
static_assert(offsetof(cef_list_value_t, set_bool) == 208, "cef_list_value_t.set_bool");
// set_int at 216 writes the function id and each argument's kind in execute.
static_assert(offsetof(cef_list_value_t, set_int) == 216, "cef_list_value_t.set_int");
static_assert(offsetof(cef_list_value_t, set_double) == 224, "cef_list_value_t.set_double");
// set_string at 232 writes each argument's text next to its kind.
static_assert(offsetof(cef_list_value_t, set_string) == 232, "cef_list_value_t.set_string");
static_assert(offsetof(cef_list_value_t, set_binary) == 240, "cef_list_value_t.set_binary");
static_assert(offsetof(cef_list_value_t, set_dictionary) == 248, "cef_list_value_t.set_dictionary");
static_assert(offsetof(cef_list_value_t, set_list) == 256, "cef_list_value_t.set_list");
// 9 slots from 40 to 104 give 112.
static_assert(sizeof(cef_v8context_t) == 112, "cef_v8context_t size");
static_assert(offsetof(cef_v8context_t, base) == 0, "cef_v8context_t.base");
static_assert(offsetof(cef_v8context_t, get_task_runner) == 40, "cef_v8context_t.get_task_runner");
static_assert(offsetof(cef_v8context_t, is_valid) == 48, "cef_v8context_t.is_valid");
static_assert(offsetof(cef_v8context_t, get_browser) == 56, "cef_v8context_t.get_browser");
static_assert(offsetof(cef_v8context_t, get_frame) == 64, "cef_v8context_t.get_frame");
// get_global at 72 supplies the window object that functions are installed on.
static_assert(offsetof(cef_v8context_t, get_global) == 72, "cef_v8context_t.get_global");
// enter at 80 and exit at 88 bracket installing functions and walking arrays.
static_assert(offsetof(cef_v8context_t, enter) == 80, "cef_v8context_t.enter");
static_assert(offsetof(cef_v8context_t, exit) == 88, "cef_v8context_t.exit");
static_assert(offsetof(cef_v8context_t, is_same) == 96, "cef_v8context_t.is_same");
// eval at 104 is the last slot; 104 plus 8 gives 112.
static_assert(offsetof(cef_v8context_t, eval) == 104, "cef_v8context_t.eval");
// 47 slots from 40 to 408 give 416.
static_assert(sizeof(cef_v8value_t) == 416, "cef_v8value_t size");
static_assert(offsetof(cef_v8value_t, base) == 0, "cef_v8value_t.base");
static_assert(offsetof(cef_v8value_t, is_valid) == 40, "cef_v8value_t.is_valid");
// The type tests from 48 to 136 are the members test in v8_marshal reaches through pointers to
// members, so a shift here would make one test answer for another.
static_assert(offsetof(cef_v8value_t, is_undefined) == 48, "cef_v8value_t.is_undefined");
static_assert(offsetof(cef_v8value_t, is_null) == 56, "cef_v8value_t.is_null");
static_assert(offsetof(cef_v8value_t, is_bool) == 64, "cef_v8value_t.is_bool");
static_assert(offsetof(cef_v8value_t, is_int) == 72, "cef_v8value_t.is_int");
static_assert(offsetof(cef_v8value_t, is_uint) == 80, "cef_v8value_t.is_uint");
static_assert(offsetof(cef_v8value_t, is_double) == 88, "cef_v8value_t.is_double");
static_assert(offsetof(cef_v8value_t, is_date) == 96, "cef_v8value_t.is_date");
static_assert(offsetof(cef_v8value_t, is_string) == 104, "cef_v8value_t.is_string");
static_assert(offsetof(cef_v8value_t, is_object) == 112, "cef_v8value_t.is_object");
static_assert(offsetof(cef_v8value_t, is_array) == 120, "cef_v8value_t.is_array");
static_assert(offsetof(cef_v8value_t, is_array_buffer) == 128, "cef_v8value_t.is_array_buffer");
static_assert(offsetof(cef_v8value_t, is_function) == 136, "cef_v8value_t.is_function");
// is_same at 144 is what on_path calls to spot an array already being written.
static_assert(offsetof(cef_v8value_t, is_same) == 144, "cef_v8value_t.is_same");
static_assert(offsetof(cef_v8value_t, get_bool_value) == 152, "cef_v8value_t.get_bool_value");
static_assert(offsetof(cef_v8value_t, get_int_value) == 160, "cef_v8value_t.get_int_value");
static_assert(offsetof(cef_v8value_t, get_uint_value) == 168, "cef_v8value_t.get_uint_value");
static_assert(offsetof(cef_v8value_t, get_double_value) == 176, "cef_v8value_t.get_double_value");
static_assert(offsetof(cef_v8value_t, get_date_value) == 184, "cef_v8value_t.get_date_value");
// get_string_value at 192 feeds append_string.
static_assert(offsetof(cef_v8value_t, get_string_value) == 192, "cef_v8value_t.get_string_value");
static_assert(offsetof(cef_v8value_t, is_user_created) == 200, "cef_v8value_t.is_user_created");
static_assert(offsetof(cef_v8value_t, has_exception) == 208, "cef_v8value_t.has_exception");
static_assert(offsetof(cef_v8value_t, get_exception) == 216, "cef_v8value_t.get_exception");
static_assert(offsetof(cef_v8value_t, clear_exception) == 224, "cef_v8value_t.clear_exception");
static_assert(offsetof(cef_v8value_t, will_rethrow_exceptions) == 232,
              "cef_v8value_t.will_rethrow_exceptions");
static_assert(offsetof(cef_v8value_t, set_rethrow_exceptions) == 240,
              "cef_v8value_t.set_rethrow_exceptions");
// has_value_bykey at 248 lets register_function leave an existing property alone.
static_assert(offsetof(cef_v8value_t, has_value_bykey) == 248, "cef_v8value_t.has_value_bykey");
static_assert(offsetof(cef_v8value_t, has_value_byindex) == 256, "cef_v8value_t.has_value_byindex");
static_assert(offsetof(cef_v8value_t, delete_value_bykey) == 264,
              "cef_v8value_t.delete_value_bykey");
static_assert(offsetof(cef_v8value_t, delete_value_byindex) == 272,
              "cef_v8value_t.delete_value_byindex");
static_assert(offsetof(cef_v8value_t, get_value_bykey) == 280, "cef_v8value_t.get_value_bykey");
// get_value_byindex at 288 reads array elements one by one in append_array.
static_assert(offsetof(cef_v8value_t, get_value_byindex) == 288, "cef_v8value_t.get_value_byindex");
// set_value_bykey at 296 puts a new function on window.
static_assert(offsetof(cef_v8value_t, set_value_bykey) == 296, "cef_v8value_t.set_value_bykey");
// set_value_byindex at 304 fills arrays in make_array.
static_assert(offsetof(cef_v8value_t, set_value_byindex) == 304, "cef_v8value_t.set_value_byindex");
static_assert(offsetof(cef_v8value_t, set_value_byaccessor) == 312,
              "cef_v8value_t.set_value_byaccessor");
static_assert(offsetof(cef_v8value_t, get_keys) == 320, "cef_v8value_t.get_keys");
static_assert(offsetof(cef_v8value_t, set_user_data) == 328, "cef_v8value_t.set_user_data");
static_assert(offsetof(cef_v8value_t, get_user_data) == 336, "cef_v8value_t.get_user_data");
static_assert(offsetof(cef_v8value_t, get_externally_allocated_memory) == 344,
              "cef_v8value_t.get_externally_allocated_memory");
static_assert(offsetof(cef_v8value_t, adjust_externally_allocated_memory) == 352,
              "cef_v8value_t.adjust_externally_allocated_memory");
static_assert(offsetof(cef_v8value_t, get_array_length) == 360, "cef_v8value_t.get_array_length");
static_assert(offsetof(cef_v8value_t, get_array_buffer_release_callback) == 368,
              "cef_v8value_t.get_array_buffer_release_callback");
static_assert(offsetof(cef_v8value_t, neuter_array_buffer) == 376,
              "cef_v8value_t.neuter_array_buffer");
static_assert(offsetof(cef_v8value_t, get_function_name) == 384, "cef_v8value_t.get_function_name");
static_assert(offsetof(cef_v8value_t, get_function_handler) == 392,
              "cef_v8value_t.get_function_handler");
static_assert(offsetof(cef_v8value_t, execute_function) == 400, "cef_v8value_t.execute_function");
// The last slot at 408 plus 8 gives 416.
static_assert(offsetof(cef_v8value_t, execute_function_with_context) == 408,
              "cef_v8value_t.execute_function_with_context");
// One slot at 40 gives 48; V8Handler's constructor fills it with execute.
static_assert(sizeof(cef_v8handler_t) == 48, "cef_v8handler_t size");
static_assert(offsetof(cef_v8handler_t, base) == 0, "cef_v8handler_t.base");
static_assert(offsetof(cef_v8handler_t, execute) == 40, "cef_v8handler_t.execute");
// 8 slots from 40 to 96 give 104; eval_script uses get_message at 40.
static_assert(sizeof(cef_v8exception_t) == 104, "cef_v8exception_t size");
static_assert(offsetof(cef_v8exception_t, base) == 0, "cef_v8exception_t.base");
static_assert(offsetof(cef_v8exception_t, get_message) == 40, "cef_v8exception_t.get_message");
static_assert(offsetof(cef_v8exception_t, get_source_line) == 48,
              "cef_v8exception_t.get_source_line");
static_assert(offsetof(cef_v8exception_t, get_script_resource_name) == 56,
              "cef_v8exception_t.get_script_resource_name");
static_assert(offsetof(cef_v8exception_t, get_line_number) == 64,
              "cef_v8exception_t.get_line_number");
static_assert(offsetof(cef_v8exception_t, get_start_position) == 72,
              "cef_v8exception_t.get_start_position");
static_assert(offsetof(cef_v8exception_t, get_end_position) == 80,
              "cef_v8exception_t.get_end_position");
static_assert(offsetof(cef_v8exception_t, get_start_column) == 88,
              "cef_v8exception_t.get_start_column");
static_assert(offsetof(cef_v8exception_t, get_end_column) == 96,
              "cef_v8exception_t.get_end_column");
// 6 slots from 40 to 80 give 88.
static_assert(sizeof(cef_cookie_manager_t) == 88, "cef_cookie_manager_t size");
static_assert(offsetof(cef_cookie_manager_t, base) == 0, "cef_cookie_manager_t.base");
static_assert(offsetof(cef_cookie_manager_t, set_supported_schemes) == 40,
              "cef_cookie_manager_t.set_supported_schemes");
static_assert(offsetof(cef_cookie_manager_t, visit_all_cookies) == 48,
              "cef_cookie_manager_t.visit_all_cookies");
static_assert(offsetof(cef_cookie_manager_t, visit_url_cookies) == 56,
              "cef_cookie_manager_t.visit_url_cookies");
static_assert(offsetof(cef_cookie_manager_t, set_cookie) == 64, "cef_cookie_manager_t.set_cookie");
static_assert(offsetof(cef_cookie_manager_t, delete_cookies) == 72,
              "cef_cookie_manager_t.delete_cookies");
static_assert(offsetof(cef_cookie_manager_t, flush_store) == 80,
              "cef_cookie_manager_t.flush_store");
// 17 slots from 40 to 168 give 176.
static_assert(sizeof(cef_download_item_t) == 176, "cef_download_item_t size");
static_assert(offsetof(cef_download_item_t, base) == 0, "cef_download_item_t.base");
static_assert(offsetof(cef_download_item_t, is_valid) == 40, "cef_download_item_t.is_valid");
static_assert(offsetof(cef_download_item_t, is_in_progress) == 48,
              "cef_download_item_t.is_in_progress");
static_assert(offsetof(cef_download_item_t, is_complete) == 56, "cef_download_item_t.is_complete");
static_assert(offsetof(cef_download_item_t, is_canceled) == 64, "cef_download_item_t.is_canceled");
static_assert(offsetof(cef_download_item_t, get_current_speed) == 72,
              "cef_download_item_t.get_current_speed");
static_assert(offsetof(cef_download_item_t, get_percent_complete) == 80,
              "cef_download_item_t.get_percent_complete");
static_assert(offsetof(cef_download_item_t, get_total_bytes) == 88,
              "cef_download_item_t.get_total_bytes");
static_assert(offsetof(cef_download_item_t, get_received_bytes) == 96,
              "cef_download_item_t.get_received_bytes");
static_assert(offsetof(cef_download_item_t, get_start_time) == 104,
              "cef_download_item_t.get_start_time");
static_assert(offsetof(cef_download_item_t, get_end_time) == 112,
              "cef_download_item_t.get_end_time");
static_assert(offsetof(cef_download_item_t, get_full_path) == 120,
              "cef_download_item_t.get_full_path");
static_assert(offsetof(cef_download_item_t, get_id) == 128, "cef_download_item_t.get_id");
static_assert(offsetof(cef_download_item_t, get_url) == 136, "cef_download_item_t.get_url");
static_assert(offsetof(cef_download_item_t, get_original_url) == 144,
              "cef_download_item_t.get_original_url");
static_assert(offsetof(cef_download_item_t, get_suggested_file_name) == 152,
              "cef_download_item_t.get_suggested_file_name");
static_assert(offsetof(cef_download_item_t, get_content_disposition) == 160,
              "cef_download_item_t.get_content_disposition");
static_assert(offsetof(cef_download_item_t, get_mime_type) == 168,
              "cef_download_item_t.get_mime_type");
// One slot gives 48.
static_assert(sizeof(cef_before_download_callback_t) == 48, "cef_before_download_callback_t size");
static_assert(offsetof(cef_before_download_callback_t, base) == 0,
              "cef_before_download_callback_t.base");
static_assert(offsetof(cef_before_download_callback_t, cont) == 40,
              "cef_before_download_callback_t.cont");
// 3 slots at 40, 48 and 56 give 64.
static_assert(sizeof(cef_download_item_callback_t) == 64, "cef_download_item_callback_t size");
static_assert(offsetof(cef_download_item_callback_t, base) == 0,
              "cef_download_item_callback_t.base");
static_assert(offsetof(cef_download_item_callback_t, cancel) == 40,
              "cef_download_item_callback_t.cancel");
static_assert(offsetof(cef_download_item_callback_t, pause) == 48,
              "cef_download_item_callback_t.pause");
static_assert(offsetof(cef_download_item_callback_t, resume) == 56,
              "cef_download_item_callback_t.resume");
// One slot gives 48.
static_assert(sizeof(cef_jsdialog_callback_t) == 48, "cef_jsdialog_callback_t size");
static_assert(offsetof(cef_jsdialog_callback_t, base) == 0, "cef_jsdialog_callback_t.base");
static_assert(offsetof(cef_jsdialog_callback_t, cont) == 40, "cef_jsdialog_callback_t.cont");
// Two slots give 56.
static_assert(sizeof(cef_run_context_menu_callback_t) == 56,
              "cef_run_context_menu_callback_t size");
static_assert(offsetof(cef_run_context_menu_callback_t, base) == 0,
              "cef_run_context_menu_callback_t.base");
static_assert(offsetof(cef_run_context_menu_callback_t, cont) == 40,
              "cef_run_context_menu_callback_t.cont");
static_assert(offsetof(cef_run_context_menu_callback_t, cancel) == 48,
              "cef_run_context_menu_callback_t.cancel");
// Two slots at 40 and 48 give 56.
static_assert(sizeof(cef_auth_callback_t) == 56, "cef_auth_callback_t size");
static_assert(offsetof(cef_auth_callback_t, base) == 0, "cef_auth_callback_t.base");
static_assert(offsetof(cef_auth_callback_t, cont) == 40, "cef_auth_callback_t.cont");
static_assert(offsetof(cef_auth_callback_t, cancel) == 48, "cef_auth_callback_t.cancel");
// 20 slots from 40 to 192 give 200.
static_assert(sizeof(cef_command_line_t) == 200, "cef_command_line_t size");
static_assert(offsetof(cef_command_line_t, base) == 0, "cef_command_line_t.base");
static_assert(offsetof(cef_command_line_t, is_valid) == 40, "cef_command_line_t.is_valid");
static_assert(offsetof(cef_command_line_t, is_read_only) == 48, "cef_command_line_t.is_read_only");
static_assert(offsetof(cef_command_line_t, copy) == 56, "cef_command_line_t.copy");
static_assert(offsetof(cef_command_line_t, init_from_argv) == 64,
              "cef_command_line_t.init_from_argv");
static_assert(offsetof(cef_command_line_t, init_from_string) == 72,
              "cef_command_line_t.init_from_string");
static_assert(offsetof(cef_command_line_t, reset) == 80, "cef_command_line_t.reset");
static_assert(offsetof(cef_command_line_t, get_argv) == 88, "cef_command_line_t.get_argv");
static_assert(offsetof(cef_command_line_t, get_command_line_string) == 96,
              "cef_command_line_t.get_command_line_string");
static_assert(offsetof(cef_command_line_t, get_program) == 104, "cef_command_line_t.get_program");
static_assert(offsetof(cef_command_line_t, set_program) == 112, "cef_command_line_t.set_program");
static_assert(offsetof(cef_command_line_t, has_switches) == 120, "cef_command_line_t.has_switches");
static_assert(offsetof(cef_command_line_t, has_switch) == 128, "cef_command_line_t.has_switch");
static_assert(offsetof(cef_command_line_t, get_switch_value) == 136,
              "cef_command_line_t.get_switch_value");
static_assert(offsetof(cef_command_line_t, get_switches) == 144, "cef_command_line_t.get_switches");
static_assert(offsetof(cef_command_line_t, append_switch) == 152,
              "cef_command_line_t.append_switch");
static_assert(offsetof(cef_command_line_t, append_switch_with_value) == 160,
              "cef_command_line_t.append_switch_with_value");
static_assert(offsetof(cef_command_line_t, has_arguments) == 168,
              "cef_command_line_t.has_arguments");
static_assert(offsetof(cef_command_line_t, get_arguments) == 176,
              "cef_command_line_t.get_arguments");
static_assert(offsetof(cef_command_line_t, append_argument) == 184,
              "cef_command_line_t.append_argument");
static_assert(offsetof(cef_command_line_t, prepend_wrapper) == 192,
              "cef_command_line_t.prepend_wrapper");
// 21 slots from 40 to 200 give 208.
static_assert(sizeof(cef_context_menu_params_t) == 208, "cef_context_menu_params_t size");
static_assert(offsetof(cef_context_menu_params_t, base) == 0, "cef_context_menu_params_t.base");
static_assert(offsetof(cef_context_menu_params_t, get_xcoord) == 40,
              "cef_context_menu_params_t.get_xcoord");
static_assert(offsetof(cef_context_menu_params_t, get_ycoord) == 48,
              "cef_context_menu_params_t.get_ycoord");
static_assert(offsetof(cef_context_menu_params_t, get_type_flags) == 56,
              "cef_context_menu_params_t.get_type_flags");
static_assert(offsetof(cef_context_menu_params_t, get_link_url) == 64,
              "cef_context_menu_params_t.get_link_url");
static_assert(offsetof(cef_context_menu_params_t, get_unfiltered_link_url) == 72,
              "cef_context_menu_params_t.get_unfiltered_link_url");
static_assert(offsetof(cef_context_menu_params_t, get_source_url) == 80,
              "cef_context_menu_params_t.get_source_url");
static_assert(offsetof(cef_context_menu_params_t, has_image_contents) == 88,
              "cef_context_menu_params_t.has_image_contents");
static_assert(offsetof(cef_context_menu_params_t, get_title_text) == 96,
              "cef_context_menu_params_t.get_title_text");
static_assert(offsetof(cef_context_menu_params_t, get_page_url) == 104,
              "cef_context_menu_params_t.get_page_url");
static_assert(offsetof(cef_context_menu_params_t, get_frame_url) == 112,
              "cef_context_menu_params_t.get_frame_url");
static_assert(offsetof(cef_context_menu_params_t, get_frame_charset) == 120,
              "cef_context_menu_params_t.get_frame_charset");
static_assert(offsetof(cef_context_menu_params_t, get_media_type) == 128,
              "cef_context_menu_params_t.get_media_type");
static_assert(offsetof(cef_context_menu_params_t, get_media_state_flags) == 136,
              "cef_context_menu_params_t.get_media_state_flags");
static_assert(offsetof(cef_context_menu_params_t, get_selection_text) == 144,
              "cef_context_menu_params_t.get_selection_text");
static_assert(offsetof(cef_context_menu_params_t, get_misspelled_word) == 152,
              "cef_context_menu_params_t.get_misspelled_word");
static_assert(offsetof(cef_context_menu_params_t, get_dictionary_suggestions) == 160,
              "cef_context_menu_params_t.get_dictionary_suggestions");
static_assert(offsetof(cef_context_menu_params_t, is_editable) == 168,
              "cef_context_menu_params_t.is_editable");
static_assert(offsetof(cef_context_menu_params_t, is_spell_check_enabled) == 176,
              "cef_context_menu_params_t.is_spell_check_enabled");
static_assert(offsetof(cef_context_menu_params_t, get_edit_state_flags) == 184,
              "cef_context_menu_params_t.get_edit_state_flags");
static_assert(offsetof(cef_context_menu_params_t, is_custom_menu) == 192,
              "cef_context_menu_params_t.is_custom_menu");
static_assert(offsetof(cef_context_menu_params_t, is_pepper_menu) == 200,
              "cef_context_menu_params_t.is_pepper_menu");
// 56 slots from 40 to 480 give 488; most accessors come in pairs, one by id and one ending in _at
// by index.
static_assert(sizeof(cef_menu_model_t) == 488, "cef_menu_model_t size");
static_assert(offsetof(cef_menu_model_t, base) == 0, "cef_menu_model_t.base");
static_assert(offsetof(cef_menu_model_t, is_sub_menu) == 40, "cef_menu_model_t.is_sub_menu");
static_assert(offsetof(cef_menu_model_t, clear) == 48, "cef_menu_model_t.clear");
static_assert(offsetof(cef_menu_model_t, get_count) == 56, "cef_menu_model_t.get_count");
static_assert(offsetof(cef_menu_model_t, add_separator) == 64, "cef_menu_model_t.add_separator");
static_assert(offsetof(cef_menu_model_t, add_item) == 72, "cef_menu_model_t.add_item");
static_assert(offsetof(cef_menu_model_t, add_check_item) == 80, "cef_menu_model_t.add_check_item");
static_assert(offsetof(cef_menu_model_t, add_radio_item) == 88, "cef_menu_model_t.add_radio_item");
static_assert(offsetof(cef_menu_model_t, add_sub_menu) == 96, "cef_menu_model_t.add_sub_menu");
static_assert(offsetof(cef_menu_model_t, insert_separator_at) == 104,
              "cef_menu_model_t.insert_separator_at");
static_assert(offsetof(cef_menu_model_t, insert_item_at) == 112, "cef_menu_model_t.insert_item_at");
static_assert(offsetof(cef_menu_model_t, insert_check_item_at) == 120,
              "cef_menu_model_t.insert_check_item_at");
static_assert(offsetof(cef_menu_model_t, insert_radio_item_at) == 128,
              "cef_menu_model_t.insert_radio_item_at");
static_assert(offsetof(cef_menu_model_t, insert_sub_menu_at) == 136,
              "cef_menu_model_t.insert_sub_menu_at");
static_assert(offsetof(cef_menu_model_t, remove) == 144, "cef_menu_model_t.remove");
static_assert(offsetof(cef_menu_model_t, remove_at) == 152, "cef_menu_model_t.remove_at");
static_assert(offsetof(cef_menu_model_t, get_index_of) == 160, "cef_menu_model_t.get_index_of");
static_assert(offsetof(cef_menu_model_t, get_command_id_at) == 168,
              "cef_menu_model_t.get_command_id_at");
static_assert(offsetof(cef_menu_model_t, set_command_id_at) == 176,
              "cef_menu_model_t.set_command_id_at");
static_assert(offsetof(cef_menu_model_t, get_label) == 184, "cef_menu_model_t.get_label");
static_assert(offsetof(cef_menu_model_t, get_label_at) == 192, "cef_menu_model_t.get_label_at");
static_assert(offsetof(cef_menu_model_t, set_label) == 200, "cef_menu_model_t.set_label");
static_assert(offsetof(cef_menu_model_t, set_label_at) == 208, "cef_menu_model_t.set_label_at");
static_assert(offsetof(cef_menu_model_t, get_type) == 216, "cef_menu_model_t.get_type");
static_assert(offsetof(cef_menu_model_t, get_type_at) == 224, "cef_menu_model_t.get_type_at");
static_assert(offsetof(cef_menu_model_t, get_group_id) == 232, "cef_menu_model_t.get_group_id");
static_assert(offsetof(cef_menu_model_t, get_group_id_at) == 240,
              "cef_menu_model_t.get_group_id_at");
static_assert(offsetof(cef_menu_model_t, set_group_id) == 248, "cef_menu_model_t.set_group_id");
static_assert(offsetof(cef_menu_model_t, set_group_id_at) == 256,
              "cef_menu_model_t.set_group_id_at");
static_assert(offsetof(cef_menu_model_t, get_sub_menu) == 264, "cef_menu_model_t.get_sub_menu");
static_assert(offsetof(cef_menu_model_t, get_sub_menu_at) == 272,
              "cef_menu_model_t.get_sub_menu_at");
static_assert(offsetof(cef_menu_model_t, is_visible) == 280, "cef_menu_model_t.is_visible");
static_assert(offsetof(cef_menu_model_t, is_visible_at) == 288, "cef_menu_model_t.is_visible_at");
static_assert(offsetof(cef_menu_model_t, set_visible) == 296, "cef_menu_model_t.set_visible");
static_assert(offsetof(cef_menu_model_t, set_visible_at) == 304, "cef_menu_model_t.set_visible_at");
static_assert(offsetof(cef_menu_model_t, is_enabled) == 312, "cef_menu_model_t.is_enabled");
static_assert(offsetof(cef_menu_model_t, is_enabled_at) == 320, "cef_menu_model_t.is_enabled_at");
static_assert(offsetof(cef_menu_model_t, set_enabled) == 328, "cef_menu_model_t.set_enabled");
static_assert(offsetof(cef_menu_model_t, set_enabled_at) == 336, "cef_menu_model_t.set_enabled_at");
static_assert(offsetof(cef_menu_model_t, is_checked) == 344, "cef_menu_model_t.is_checked");
static_assert(offsetof(cef_menu_model_t, is_checked_at) == 352, "cef_menu_model_t.is_checked_at");
static_assert(offsetof(cef_menu_model_t, set_checked) == 360, "cef_menu_model_t.set_checked");
static_assert(offsetof(cef_menu_model_t, set_checked_at) == 368, "cef_menu_model_t.set_checked_at");
static_assert(offsetof(cef_menu_model_t, has_accelerator) == 376,
              "cef_menu_model_t.has_accelerator");
static_assert(offsetof(cef_menu_model_t, has_accelerator_at) == 384,
              "cef_menu_model_t.has_accelerator_at");
static_assert(offsetof(cef_menu_model_t, set_accelerator) == 392,
              "cef_menu_model_t.set_accelerator");
static_assert(offsetof(cef_menu_model_t, set_accelerator_at) == 400,
              "cef_menu_model_t.set_accelerator_at");
static_assert(offsetof(cef_menu_model_t, remove_accelerator) == 408,
              "cef_menu_model_t.remove_accelerator");
static_assert(offsetof(cef_menu_model_t, remove_accelerator_at) == 416,
              "cef_menu_model_t.remove_accelerator_at");
static_assert(offsetof(cef_menu_model_t, get_accelerator) == 424,
              "cef_menu_model_t.get_accelerator");
static_assert(offsetof(cef_menu_model_t, get_accelerator_at) == 432,
              "cef_menu_model_t.get_accelerator_at");
static_assert(offsetof(cef_menu_model_t, set_color) == 440, "cef_menu_model_t.set_color");
static_assert(offsetof(cef_menu_model_t, set_color_at) == 448, "cef_menu_model_t.set_color_at");
static_assert(offsetof(cef_menu_model_t, get_color) == 456, "cef_menu_model_t.get_color");
static_assert(offsetof(cef_menu_model_t, get_color_at) == 464, "cef_menu_model_t.get_color_at");
static_assert(offsetof(cef_menu_model_t, set_font_list) == 472, "cef_menu_model_t.set_font_list");
static_assert(offsetof(cef_menu_model_t, set_font_list_at) == 480,
              "cef_menu_model_t.set_font_list_at");
// Two slots at 40 and 48 give 56.
static_assert(sizeof(cef_callback_t) == 56, "cef_callback_t size");
static_assert(offsetof(cef_callback_t, base) == 0, "cef_callback_t.base");
static_assert(offsetof(cef_callback_t, cont) == 40, "cef_callback_t.cont");
static_assert(offsetof(cef_callback_t, cancel) == 48, "cef_callback_t.cancel");
// One slot gives 48.
static_assert(sizeof(cef_completion_callback_t) == 48, "cef_completion_callback_t size");
static_assert(offsetof(cef_completion_callback_t, base) == 0, "cef_completion_callback_t.base");
static_assert(offsetof(cef_completion_callback_t, on_complete) == 40,
              "cef_completion_callback_t.on_complete");
// One slot gives 48, the same shape as cef_completion_callback_t.
static_assert(sizeof(cef_set_cookie_callback_t) == 48, "cef_set_cookie_callback_t size");
static_assert(offsetof(cef_set_cookie_callback_t, base) == 0, "cef_set_cookie_callback_t.base");
static_assert(offsetof(cef_set_cookie_callback_t, on_complete) == 40,
              "cef_set_cookie_callback_t.on_complete");
// One slot gives 48.
static_assert(sizeof(cef_delete_cookies_callback_t) == 48, "cef_delete_cookies_callback_t size");
static_assert(offsetof(cef_delete_cookies_callback_t, base) == 0,
              "cef_delete_cookies_callback_t.base");
static_assert(offsetof(cef_delete_cookies_callback_t, on_complete) == 40,
              "cef_delete_cookies_callback_t.on_complete");
// Two slots give 56.
static_assert(sizeof(cef_request_callback_t) == 56, "cef_request_callback_t size");
static_assert(offsetof(cef_request_callback_t, base) == 0, "cef_request_callback_t.base");
static_assert(offsetof(cef_request_callback_t, cont) == 40, "cef_request_callback_t.cont");
static_assert(offsetof(cef_request_callback_t, cancel) == 48, "cef_request_callback_t.cancel");
// 8 slots from 40 to 96 give 104.
static_assert(sizeof(cef_resource_request_handler_t) == 104, "cef_resource_request_handler_t size");
static_assert(offsetof(cef_resource_request_handler_t, base) == 0,
              "cef_resource_request_handler_t.base");
static_assert(offsetof(cef_resource_request_handler_t, get_cookie_access_filter) == 40,
              "cef_resource_request_handler_t.get_cookie_access_filter");
static_assert(offsetof(cef_resource_request_handler_t, on_before_resource_load) == 48,
              "cef_resource_request_handler_t.on_before_resource_load");
static_assert(offsetof(cef_resource_request_handler_t, get_resource_handler) == 56,
              "cef_resource_request_handler_t.get_resource_handler");
static_assert(offsetof(cef_resource_request_handler_t, on_resource_redirect) == 64,
              "cef_resource_request_handler_t.on_resource_redirect");
static_assert(offsetof(cef_resource_request_handler_t, on_resource_response) == 72,
              "cef_resource_request_handler_t.on_resource_response");
static_assert(offsetof(cef_resource_request_handler_t, get_resource_response_filter) == 80,
              "cef_resource_request_handler_t.get_resource_response_filter");
static_assert(offsetof(cef_resource_request_handler_t, on_resource_load_complete) == 88,
              "cef_resource_request_handler_t.on_resource_load_complete");
static_assert(offsetof(cef_resource_request_handler_t, on_protocol_execution) == 96,
              "cef_resource_request_handler_t.on_protocol_execution");
// 29 slots from 40 to 264 give 272; it has one slot more than cef_list_value_t, so its getters and
// setters sit 8 further on.
static_assert(sizeof(cef_dictionary_value_t) == 272, "cef_dictionary_value_t size");
static_assert(offsetof(cef_dictionary_value_t, base) == 0, "cef_dictionary_value_t.base");
static_assert(offsetof(cef_dictionary_value_t, is_valid) == 40, "cef_dictionary_value_t.is_valid");
static_assert(offsetof(cef_dictionary_value_t, is_owned) == 48, "cef_dictionary_value_t.is_owned");
static_assert(offsetof(cef_dictionary_value_t, is_read_only) == 56,
              "cef_dictionary_value_t.is_read_only");
static_assert(offsetof(cef_dictionary_value_t, is_same) == 64, "cef_dictionary_value_t.is_same");
static_assert(offsetof(cef_dictionary_value_t, is_equal) == 72, "cef_dictionary_value_t.is_equal");
static_assert(offsetof(cef_dictionary_value_t, copy) == 80, "cef_dictionary_value_t.copy");
static_assert(offsetof(cef_dictionary_value_t, get_size) == 88, "cef_dictionary_value_t.get_size");
static_assert(offsetof(cef_dictionary_value_t, clear) == 96, "cef_dictionary_value_t.clear");
static_assert(offsetof(cef_dictionary_value_t, has_key) == 104, "cef_dictionary_value_t.has_key");
static_assert(offsetof(cef_dictionary_value_t, get_keys) == 112, "cef_dictionary_value_t.get_keys");
static_assert(offsetof(cef_dictionary_value_t, remove) == 120, "cef_dictionary_value_t.remove");
static_assert(offsetof(cef_dictionary_value_t, get_type) == 128, "cef_dictionary_value_t.get_type");
static_assert(offsetof(cef_dictionary_value_t, get_value) == 136,
              "cef_dictionary_value_t.get_value");
static_assert(offsetof(cef_dictionary_value_t, get_bool) == 144, "cef_dictionary_value_t.get_bool");
static_assert(offsetof(cef_dictionary_value_t, get_int) == 152, "cef_dictionary_value_t.get_int");
static_assert(offsetof(cef_dictionary_value_t, get_double) == 160,
              "cef_dictionary_value_t.get_double");
static_assert(offsetof(cef_dictionary_value_t, get_string) == 168,
              "cef_dictionary_value_t.get_string");
static_assert(offsetof(cef_dictionary_value_t, get_binary) == 176,
              "cef_dictionary_value_t.get_binary");
static_assert(offsetof(cef_dictionary_value_t, get_dictionary) == 184,
              "cef_dictionary_value_t.get_dictionary");
static_assert(offsetof(cef_dictionary_value_t, get_list) == 192, "cef_dictionary_value_t.get_list");
static_assert(offsetof(cef_dictionary_value_t, set_value) == 200,
              "cef_dictionary_value_t.set_value");
static_assert(offsetof(cef_dictionary_value_t, set_null) == 208, "cef_dictionary_value_t.set_null");
static_assert(offsetof(cef_dictionary_value_t, set_bool) == 216, "cef_dictionary_value_t.set_bool");
static_assert(offsetof(cef_dictionary_value_t, set_int) == 224, "cef_dictionary_value_t.set_int");
static_assert(offsetof(cef_dictionary_value_t, set_double) == 232,
              "cef_dictionary_value_t.set_double");
static_assert(offsetof(cef_dictionary_value_t, set_string) == 240,
              "cef_dictionary_value_t.set_string");
static_assert(offsetof(cef_dictionary_value_t, set_binary) == 248,
              "cef_dictionary_value_t.set_binary");
static_assert(offsetof(cef_dictionary_value_t, set_dictionary) == 256,
              "cef_dictionary_value_t.set_dictionary");
static_assert(offsetof(cef_dictionary_value_t, set_list) == 264, "cef_dictionary_value_t.set_list");
// 22 slots from 40 to 208 give 216.
static_assert(sizeof(cef_value_t) == 216, "cef_value_t size");
static_assert(offsetof(cef_value_t, base) == 0, "cef_value_t.base");
static_assert(offsetof(cef_value_t, is_valid) == 40, "cef_value_t.is_valid");
static_assert(offsetof(cef_value_t, is_owned) == 48, "cef_value_t.is_owned");
static_assert(offsetof(cef_value_t, is_read_only) == 56, "cef_value_t.is_read_only");
static_assert(offsetof(cef_value_t, is_same) == 64, "cef_value_t.is_same");
static_assert(offsetof(cef_value_t, is_equal) == 72, "cef_value_t.is_equal");
static_assert(offsetof(cef_value_t, copy) == 80, "cef_value_t.copy");
static_assert(offsetof(cef_value_t, get_type) == 88, "cef_value_t.get_type");
static_assert(offsetof(cef_value_t, get_bool) == 96, "cef_value_t.get_bool");
static_assert(offsetof(cef_value_t, get_int) == 104, "cef_value_t.get_int");
static_assert(offsetof(cef_value_t, get_double) == 112, "cef_value_t.get_double");
static_assert(offsetof(cef_value_t, get_string) == 120, "cef_value_t.get_string");
static_assert(offsetof(cef_value_t, get_binary) == 128, "cef_value_t.get_binary");
static_assert(offsetof(cef_value_t, get_dictionary) == 136, "cef_value_t.get_dictionary");
static_assert(offsetof(cef_value_t, get_list) == 144, "cef_value_t.get_list");
static_assert(offsetof(cef_value_t, set_null) == 152, "cef_value_t.set_null");
static_assert(offsetof(cef_value_t, set_bool) == 160, "cef_value_t.set_bool");
static_assert(offsetof(cef_value_t, set_int) == 168, "cef_value_t.set_int");
static_assert(offsetof(cef_value_t, set_double) == 176, "cef_value_t.set_double");
static_assert(offsetof(cef_value_t, set_string) == 184, "cef_value_t.set_string");
static_assert(offsetof(cef_value_t, set_binary) == 192, "cef_value_t.set_binary");
static_assert(offsetof(cef_value_t, set_dictionary) == 200, "cef_value_t.set_dictionary");
static_assert(offsetof(cef_value_t, set_list) == 208, "cef_value_t.set_list");
// 7 slots from 40 to 88 give 96.
static_assert(sizeof(cef_binary_value_t) == 96, "cef_binary_value_t size");
static_assert(offsetof(cef_binary_value_t, base) == 0, "cef_binary_value_t.base");
static_assert(offsetof(cef_binary_value_t, is_valid) == 40, "cef_binary_value_t.is_valid");
static_assert(offsetof(cef_binary_value_t, is_owned) == 48, "cef_binary_value_t.is_owned");
static_assert(offsetof(cef_binary_value_t, is_same) == 56, "cef_binary_value_t.is_same");
static_assert(offsetof(cef_binary_value_t, is_equal) == 64, "cef_binary_value_t.is_equal");
static_assert(offsetof(cef_binary_value_t, copy) == 72, "cef_binary_value_t.copy");
static_assert(offsetof(cef_binary_value_t, get_size) == 80, "cef_binary_value_t.get_size");
static_assert(offsetof(cef_binary_value_t, get_data) == 88, "cef_binary_value_t.get_data");
// 16 slots from 40 to 160 give 168; set_url at 160 is the last.
static_assert(sizeof(cef_response_t) == 168, "cef_response_t size");
static_assert(offsetof(cef_response_t, base) == 0, "cef_response_t.base");
static_assert(offsetof(cef_response_t, is_read_only) == 40, "cef_response_t.is_read_only");
static_assert(offsetof(cef_response_t, get_error) == 48, "cef_response_t.get_error");
static_assert(offsetof(cef_response_t, set_error) == 56, "cef_response_t.set_error");
static_assert(offsetof(cef_response_t, get_status) == 64, "cef_response_t.get_status");
static_assert(offsetof(cef_response_t, set_status) == 72, "cef_response_t.set_status");
static_assert(offsetof(cef_response_t, get_status_text) == 80, "cef_response_t.get_status_text");
static_assert(offsetof(cef_response_t, set_status_text) == 88, "cef_response_t.set_status_text");
static_assert(offsetof(cef_response_t, get_mime_type) == 96, "cef_response_t.get_mime_type");
static_assert(offsetof(cef_response_t, set_mime_type) == 104, "cef_response_t.set_mime_type");
static_assert(offsetof(cef_response_t, get_charset) == 112, "cef_response_t.get_charset");
static_assert(offsetof(cef_response_t, set_charset) == 120, "cef_response_t.set_charset");
static_assert(offsetof(cef_response_t, get_header) == 128, "cef_response_t.get_header");
static_assert(offsetof(cef_response_t, get_header_map) == 136, "cef_response_t.get_header_map");
static_assert(offsetof(cef_response_t, set_header_map) == 144, "cef_response_t.set_header_map");
static_assert(offsetof(cef_response_t, get_url) == 152, "cef_response_t.get_url");
static_assert(offsetof(cef_response_t, set_url) == 160, "cef_response_t.set_url");
