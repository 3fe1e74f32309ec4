/*
 * Builds and runs a browser's page context menu as CEF does. open_context_menu makes the click
 * parameters and the default page menu, lets on_before_context_menu edit that menu, then hands
 * run_context_menu a RunContextMenuCallback that is also kept in the browser's open_menus.
 * Choosing or cancelling through that callback takes it out of open_menus and gives a chosen
 * command to on_context_menu_command, or to the engine's own navigation and editing. While the
 * browser is open, it then reports on_context_menu_dismissed. dismiss_context_menus ends every
 * open menu without a command, and two exported entries open a menu later and count open menus.
 */
#include "browser/context_menu.h"

#include <vector>

#include "browser/browser.h"
#include "browser/handlers.h"
#include "browser/menu_model.h"
#include "engine.h"
#include "ipc/messages.h"
#include "string_util.h"

namespace cefwork {
namespace {

// Command ids of CEF's default menu items.
constexpr int kMenuBack = 100;
constexpr int kMenuForward = 101;
constexpr int kMenuReload = 102;
constexpr int kMenuReloadNoCache = 103;
constexpr int kMenuStopLoad = 104;
constexpr int kMenuUndo = 110;
constexpr int kMenuRedo = 111;
constexpr int kMenuCut = 112;
constexpr int kMenuCopy = 113;
constexpr int kMenuPaste = 114;
constexpr int kMenuDelete = 115;
constexpr int kMenuSelectAll = 116;
constexpr int kMenuPrint = 131;
constexpr int kMenuViewSource = 132;
constexpr cef_context_menu_type_flags_t kTypePage = 1;

// What the click was on: always the page of the main frame here (no links,
// images, selections or editable fields).
class ContextMenuParams : public CefObject<ContextMenuParams, cef_context_menu_params_t> {
 public:
  // Only the coordinates and the page url vary: every other string getter returns an empty string
  // and every flag getter returns 0.
  ContextMenuParams(int x, int y, std::string page_url) : x_(x), y_(y), url_(std::move(page_url)) {
    cef.get_xcoord = [](cef_context_menu_params_t* self) { return from(self)->x_; };
    cef.get_ycoord = [](cef_context_menu_params_t* self) { return from(self)->y_; };
    cef.get_type_flags = [](cef_context_menu_params_t*) { return kTypePage; };
    cef.get_link_url = &empty;
    cef.get_unfiltered_link_url = &empty;
    cef.get_source_url = &empty;
    cef.has_image_contents = &no;
    cef.get_title_text = &empty;
    // The frame url and the page url are the same, since only the main frame is described.
    cef.get_page_url = &page_url_of;
    cef.get_frame_url = &page_url_of;
    cef.get_frame_charset = [](cef_context_menu_params_t*) {
      return userfree(std::string_view("UTF-8"));
    };
    cef.get_media_type = [](cef_context_menu_params_t*) -> cef_context_menu_media_type_t {
      return 0;
    };
    cef.get_media_state_flags =
        [](cef_context_menu_params_t*) -> cef_context_menu_media_state_flags_t { return 0; };
    cef.get_selection_text = &empty;
    cef.get_misspelled_word = &empty;
    cef.get_dictionary_suggestions = [](cef_context_menu_params_t*, cef_string_list_t) {
      return 0;
    };
    cef.is_editable = &no;
    cef.is_spell_check_enabled = &no;
    cef.get_edit_state_flags =
        [](cef_context_menu_params_t*) -> cef_context_menu_edit_state_flags_t { return 0; };
    cef.is_custom_menu = &no;
    cef.is_pepper_menu = &no;
  }

 private:
  static cef_string_userfree_t CEF_CALLBACK empty(cef_context_menu_params_t*) {
    return userfree(std::u16string_view());
  }
  static cef_string_userfree_t CEF_CALLBACK page_url_of(cef_context_menu_params_t* self) {
    return userfree(std::string_view(from(self)->url_));
  }
  static int CEF_CALLBACK no(cef_context_menu_params_t*) { return 0; }

  const int x_, y_;
  const std::string url_;
};

// The continuation of one running menu: cont chooses a command, cancel
// closes it; either dismisses the menu, once. It holds the browser weakly.
class RunContextMenuCallback
    : public CefObject<RunContextMenuCallback, cef_run_context_menu_callback_t> {
 public:
  RunContextMenuCallback(std::weak_ptr<BrowserCore> core, Ref<cef_context_menu_params_t> params)
      : core_(std::move(core)), params_(std::move(params)) {
    // Both cont and cancel go through close, so whichever comes first ends the menu and any later
    // call does nothing.
    cef.cont = [](cef_run_context_menu_callback_t* self, int command, cef_event_flags_t flags) {
      from(self)->close(true, command, flags);
    };
    cef.cancel = [](cef_run_context_menu_callback_t* self) {
      from(self)->close(false, 0, EVENTFLAG_NONE);
    };
  }

  // Ends the menu, with the chosen command when `chosen`.
  void close(bool chosen, int command, cef_event_flags_t flags) {
    if (done_) return;
    done_ = true;
    auto core = core_.lock();
    // done_ is set even for a browser that is gone or closed, but no handler hears of this menu
    // then.
    if (!core || core->closed) return;
    // Erasing from open_menus may drop the last other reference, so this one keeps the object
    // alive until close returns.
    const Ref<cef_run_context_menu_callback_t> keep =
        Ref<cef_run_context_menu_callback_t>::retain(&cef);
    std::erase_if(core->open_menus, [this](const Ref<cef_run_context_menu_callback_t>& m) {
      return m.get() == &cef;
    });
    // The handler sees a chosen command first; only when on_context_menu_command returns 0 does
    // the engine perform it itself.
    if (chosen && !notify(*core, &cef_client_t::get_context_menu_handler,
                          &cef_context_menu_handler_t::on_context_menu_command,
                          core->share_main_frame(), params_.share(), command, flags))
      perform_default(*core, command);
    dismissed(*core);
  }
  // The browser is going: the menu is dismissed without a command.
  void dismiss(BrowserCore& core) {
    if (done_) return;
    done_ = true;
    // Unlike close, this leaves open_menus alone, because dismiss_context_menus has already taken
    // the list.
    dismissed(core);
  }

 private:
  static void dismissed(BrowserCore& core) {
    notify(core, &cef_client_t::get_context_menu_handler,
           &cef_context_menu_handler_t::on_context_menu_dismissed, core.share_main_frame());
  }

  // The engine's own handling of a command the handler left to it.
  static void perform_default(BrowserCore& core, int command) {
    using ipc::EditCommand;
    // Editing goes through BrowserCore::edit, which does nothing on a closed browser or one
    // without a renderer.
    auto edit = [&core](EditCommand c) { core.edit(c); };
    switch (command) {
      case kMenuBack:
        // Back and forward check the history bounds first; at history_index 0 back does nothing.
        if (core.can_go_back()) core.go_to(core.history_index - 1);
        break;
      case kMenuForward:
        if (core.can_go_forward()) core.go_to(core.history_index + 1);
        break;
      case kMenuReload:
      // Both reload commands refetch the current history entry through reload, with no cache
      // difference between them.
      case kMenuReloadNoCache:
        core.reload();
        break;
      case kMenuStopLoad:
        core.stop();
        break;
      case kMenuUndo:
        edit(EditCommand::kUndo);
        break;
      case kMenuRedo:
        edit(EditCommand::kRedo);
        break;
      case kMenuCut:
        edit(EditCommand::kCut);
        break;
      case kMenuCopy:
        edit(EditCommand::kCopy);
        break;
      case kMenuPaste:
        edit(EditCommand::kPaste);
        break;
      case kMenuDelete:
        edit(EditCommand::kDelete);
        break;
      case kMenuSelectAll:
        edit(EditCommand::kSelectAll);
        break;
      default:
        break;  // print and view source: nothing to show them in
    }
  }

  std::weak_ptr<BrowserCore> core_;
  Ref<cef_context_menu_params_t> params_;
  bool done_ = false;
};

cef_string_t label(const char* text) {
  cef_string_t s{};
  assign(&s, utf8_to_utf16(text));
  return s;
}

// The page menu CEF starts from: back, forward, print, view source.
Ref<cef_menu_model_t> page_menu(const BrowserCore& core) {
  auto* model = new MenuModel();
  // The new model's first reference is adopted here, and the returned Ref carries it to the
  // caller.
  const Ref<cef_menu_model_t> owned = Ref<cef_menu_model_t>::adopt(&model->cef);
  // A {0, nullptr} pair marks where a separator goes.
  const std::pair<int, const char*> items[] = {{kMenuBack, "&Back"},
                                               {kMenuForward, "&Forward"},
                                               {0, nullptr},
                                               {kMenuPrint, "&Print..."},
                                               {kMenuViewSource, "View s&ource"}};
  for (const auto& [id, text] : items) {
    if (!text) {
      model->cef.add_separator(&model->cef);
      continue;
    }
    cef_string_t s = label(text);
    model->cef.add_item(&model->cef, id, &s);
    cef_string_utf16_clear(&s);
  }
  // With three entries and history_index 1 both items are enabled; at index 0 only forward is.
  model->of_command(kMenuBack)->enabled = core.can_go_back();
  model->of_command(kMenuForward)->enabled = core.can_go_forward();
  return owned;
}

}  // namespace

void open_context_menu(BrowserCore& core, int x, int y) {
  if (core.closed) return;
  const Ref<cef_context_menu_params_t> params = Ref<cef_context_menu_params_t>::adopt(
      &(new ContextMenuParams(x, y, core.has_document ? core.document.url : std::string()))->cef);
  const Ref<cef_menu_model_t> model = page_menu(core);
  notify(core, &cef_client_t::get_context_menu_handler,
         &cef_context_menu_handler_t::on_before_context_menu, core.share_main_frame(),
         params.share(), model.share());
  // A handler that emptied the menu wants none.
  if (core.closed || model->get_count(model.get()) == 0) return;

  // The callback holds the browser weakly and shares params with the handler calls.
  auto* callback = new RunContextMenuCallback(core.weak_from_this(), params);
  const Ref<cef_run_context_menu_callback_t> owned =
      Ref<cef_run_context_menu_callback_t>::adopt(&callback->cef);
  // It is listed before run_context_menu is called, so a handler that calls cont at once finds it
  // there to erase.
  core.open_menus.push_back(owned);
  const int custom = notify(core, &cef_client_t::get_context_menu_handler,
                            &cef_context_menu_handler_t::run_context_menu, core.share_main_frame(),
                            params.share(), model.share(), owned.share());
  // Declined: the engine would show its own menu; having none to show, it
  // closes it at once.
  if (!custom) callback->close(false, 0, EVENTFLAG_NONE);
}

void dismiss_context_menus(BrowserCore& core) {
  // The list is moved out before the loop, so a dismissal handler that changes open_menus cannot
  // disturb it; clear leaves the member empty after the move.
  std::vector<Ref<cef_run_context_menu_callback_t>> open = std::move(core.open_menus);
  core.open_menus.clear();
  // from recovers the callback object from the CEF struct each Ref points at.
  for (const auto& m : open) RunContextMenuCallback::from(m.get())->dismiss(core);
}

}  // namespace cefwork

extern "C" {

// Nothing happens for a browser that core_of does not know.
CEF_EXPORT void cefwork_test_context_menu(cef_browser_t* browser, int x, int y) {
  cefwork::BrowserCore* core = cefwork::core_of(browser);
  if (!core) return;
  // A click is input the engine handles on a later unit of work.
  std::weak_ptr<cefwork::BrowserCore> weak = core->weak_from_this();
  // The weak pointer skips the click when the browser is gone by the time the posted task runs.
  cefwork::Engine::get().post([weak, x, y] {
    if (auto c = weak.lock()) cefwork::open_context_menu(*c, x, y);
  });
}

CEF_EXPORT int cefwork_test_open_context_menus(cef_browser_t* browser) {
  const cefwork::BrowserCore* core = cefwork::core_of(browser);
  // This counts menus whose continuation has not yet run, and gives 0 for a null or unknown
  // browser.
  return core ? static_cast<int>(core->open_menus.size()) : 0;
}

}  // extern "C"
