/*
 * Declares the options of quizzle.conf with WeeChat and reads and writes their values through it.
 * The constructor builds the sections, then the options, then reads the file, in that order,
 * because values can only land in options that exist. WeeChat itself holds the values, and the
 * class keeps pointers to them, so a getter sees a /set at once. The setters change an option and
 * then write the file. The static functions are WeeChat's callbacks and get the object back as
 * their first argument.
 */
#include "weechat/weechat_config.h"

#include <stdexcept>

namespace quizzle::weechat {
namespace {

constexpr char FileName[] = "quizzle";
// The position in this list is the option's number: "channel" is 0 and "buffer" is 1, which
// OwnBuffer tests for, so the order must stay.
constexpr char OutputValues[] = "channel|buffer";

using CreateOption = int (*)(const void*, void*, struct t_config_file*, struct t_config_section*, const char*,
                             const char*);

// A section of fixed options, or, given `create`, one whose options the user may add (/set) and
// delete (/unset), one per name.
struct t_config_section* NewSection(struct t_config_file* file, const char* name, CreateOption create = nullptr) {
  // Passed twice below: once for adding options, once for deleting them.
  const int open = create != nullptr ? 1 : 0;
  return weechat_config_new_section(file, name, open, open, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, create, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// A string option, or an integer one that takes one of `values` ("a|b") when they are given.
struct t_config_option* NewOption(struct t_config_file* file, struct t_config_section* section, const char* name,
                                  const char* description, const char* initial, const char* values = nullptr,
                                  void (*changed)(const void*, void*, struct t_config_option*) = nullptr,
                                  const void* self = nullptr) {
  // `initial` is given both as the default and as the first value; the 0 after it forbids a null
  // value.
  return weechat_config_new_option(file, section, name, values != nullptr ? "integer" : "string", description, values,
                                   0, 0, initial, initial, 0, nullptr, nullptr, nullptr, changed, self, nullptr,
                                   nullptr, nullptr, nullptr);
}

std::string Text(struct t_config_option* option) {
  const char* value = weechat_config_string(option);
  return value != nullptr ? value : "";
}

}  // namespace

WeechatConfig::WeechatConfig() {
  // WeeChat keeps `this` for the callbacks, so the object must stay at its address until the file
  // is freed.
  file_ = weechat_config_new(FileName, &WeechatConfig::Reload, this, nullptr);
  struct t_config_section* look = file_ != nullptr ? NewSection(file_, "look") : nullptr;
  struct t_config_section* start = file_ != nullptr ? NewSection(file_, "start") : nullptr;
  answerFiles_ = file_ != nullptr ? NewSection(file_, "answer_file", &WeechatConfig::CreateAnswerFile) : nullptr;
  // A null file leaves the sections null too, so this one test covers every failure. The
  // destructor does not run when a constructor throws, hence the free here.
  if (start == nullptr || look == nullptr || answerFiles_ == nullptr) {
    if (file_ != nullptr) weechat_config_free(file_);
    throw std::runtime_error("WeeChat made no configuration file quizzle.conf");
  }
  plugins_ = NewOption(file_, start, "plugins",
                       "plug-ins loaded at start, comma-separated class names or module files "
                       "(set by /quizzle load and /quizzle unload)",
                       "");
  channels_ = NewOption(file_, start, "channels",
                        "channels the plug-ins play in, comma-separated SERVER.#CHANNEL (set by /quizzle channels)", "",
                        nullptr, &WeechatConfig::ChannelsChanged, this);
  output_ =
      NewOption(file_, look, "output",
                "where plug-in lines go: \"channel\" (the channel's buffer) or \"buffer\" (a buffer named quizzle)",
                "channel", OutputValues);
  // Reading may already run ChannelsChanged, which does nothing while no listener is set.
  weechat_config_read(file_);
  // Comes after the read, so that a non-empty old variable wins over the value in the file.
  TakeOverPluginVariables();
}

WeechatConfig::~WeechatConfig() {
  // file_ cannot be null here, since the constructor throws without it.
  weechat_config_write(file_);
  weechat_config_free(file_);
}

// Each name serves both as the old variable's and as the new option's. Unsetting the variable
// makes this happen once: at the next start it is no longer set, and the option keeps its value.
void WeechatConfig::TakeOverPluginVariables() {
  bool tookOver = false;
  for (const auto& [name, option] : {std::pair{"plugins", plugins_}, {"channels", channels_}, {"output", output_}}) {
    if (!weechat_config_is_set_plugin(name)) continue;
    // An empty old value is dropped without touching the option. The 0 sets it without running the
    // change callback.
    if (const char* value = weechat_config_get_plugin(name); value != nullptr && *value != '\0')
      weechat_config_option_set(option, value, 0);
    weechat_config_unset_plugin(name);
    tookOver = true;
  }
  if (tookOver) Save();
}

int WeechatConfig::Reload(const void* self, void*, struct t_config_file* file) {
  // The answer files' options are made as the file is read: the old ones go first.
  weechat_config_section_free_options(static_cast<const WeechatConfig*>(self)->answerFiles_);
  return weechat_config_reload(file);
}

// The listener may be empty: before OnChannelsChanged is called, or after it is called with {}.
void WeechatConfig::ChannelsChanged(const void* self, void*, struct t_config_option*) {
  const auto& config = *static_cast<const WeechatConfig*>(self);
  if (config.channelsChanged_) config.channelsChanged_();
}

// Runs when WeeChat meets a new name in the section, and is called directly by SetAnswerFile,
// which can pass null for the two unused pointers.
int WeechatConfig::CreateAnswerFile(const void*, void*, struct t_config_file* file, struct t_config_section* section,
                                    const char* name, const char* value) {
  // Reports success without making an option, so an empty value leaves no entry behind.
  if (value == nullptr || *value == '\0') return WEECHAT_CONFIG_OPTION_SET_OK_SAME_VALUE;
  NewOption(file, section, name, "answer file loaded in this channel at start (set by /loadanswer there)", value);
  return WEECHAT_CONFIG_OPTION_SET_OK_CHANGED;
}

void WeechatConfig::Save() { weechat_config_write(file_); }

std::string WeechatConfig::Plugins() const { return Text(plugins_); }
void WeechatConfig::SetPlugins(const std::string& plugins) {
  weechat_config_option_set(plugins_, plugins.c_str(), 1);
  Save();
}

std::string WeechatConfig::Channels() const { return Text(channels_); }
// The 1 lets ChannelsChanged run inside the set call, so the listener has finished before the file
// is written.
void WeechatConfig::SetChannels(const std::string& channels) {
  weechat_config_option_set(channels_, channels.c_str(), 1);
  Save();
}

bool WeechatConfig::OwnBuffer() const { return weechat_config_integer(output_) == 1; }
void WeechatConfig::SetOwnBuffer(bool own) {
  weechat_config_option_set(output_, own ? "buffer" : "channel", 1);
  Save();
}

// An option emptied through /set counts the same as a missing one.
std::optional<std::string> WeechatConfig::AnswerFile(const std::string& channel) const {
  struct t_config_option* option = weechat_config_search_option(file_, answerFiles_, channel.c_str());
  if (option == nullptr || Text(option).empty()) return std::nullopt;
  return Text(option);
}

// With an option present, an empty `file` removes it and another text replaces its value. With
// none present, a non-empty `file` creates it and an empty one changes nothing.
void WeechatConfig::SetAnswerFile(const std::string& channel, const std::string& file) {
  struct t_config_option* option = weechat_config_search_option(file_, answerFiles_, channel.c_str());
  if (option != nullptr && file.empty()) weechat_config_option_free(option);
  else if (option != nullptr) weechat_config_option_set(option, file.c_str(), 1);
  else if (!file.empty()) CreateAnswerFile(nullptr, nullptr, file_, answerFiles_, channel.c_str(), file.c_str());
  Save();
}

}  // namespace quizzle::weechat
