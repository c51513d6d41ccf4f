/*
 * Replaces the built-in texts of one shared object from a table and fills numbered placeholders in
 * a text. Init looks each key up through field, which turns a name into a pointer to the member
 * holding that text, so code that reads the members afterwards gets the new wording. getString
 * uses no member and works on its own copy.
 */
#include "com/util/LangUtil.h"

#include "core/Log.h"

namespace com::util {

std::shared_ptr<LangUtil> LangUtil::I() {
    static const std::shared_ptr<LangUtil> instance = std::make_shared<LangUtil>();
    return instance;
}

std::string* LangUtil::field(const std::string& name) {
    struct Named {
        const char* name;
        std::string LangUtil::*field;
    };
    // A key must match a name here exactly, case included. A text member without a row cannot be
    // replaced by Init.
    static const Named fields[] = {
        {"READ_STEP", &LangUtil::READ_STEP},
        {"READ_MAX", &LangUtil::READ_MAX},
        {"CONFIRM_QUIT_APP", &LangUtil::CONFIRM_QUIT_APP},
        {"TIPS_LOAD_SOUND_FAIL", &LangUtil::TIPS_LOAD_SOUND_FAIL},
        {"TIPS_LOAD_GAME_FAIL", &LangUtil::TIPS_LOAD_GAME_FAIL},
        {"TIPS_GALLERY_ERROR", &LangUtil::TIPS_GALLERY_ERROR},
        {"TIPS_IMAGE_SPEECH_CONNECT_ERROR", &LangUtil::TIPS_IMAGE_SPEECH_CONNECT_ERROR},
        {"TIPS_NOT_CONNECT", &LangUtil::TIPS_NOT_CONNECT},
        {"TIPS_LOGIN_SUSSCES", &LangUtil::TIPS_LOGIN_SUSSCES},
        {"TIPS_EXIT_SUSSCES", &LangUtil::TIPS_EXIT_SUSSCES},
        {"TIPS_MODIFICATION_SUSSCES", &LangUtil::TIPS_MODIFICATION_SUSSCES},
        {"UN_UOEN", &LangUtil::UN_UOEN},
        {"COLLECT_THEME_STRING", &LangUtil::COLLECT_THEME_STRING},
        {"IS_EXIT_LOGIN", &LangUtil::IS_EXIT_LOGIN},
    };
    for (const auto& f : fields)
        if (name == f.name) return &(this->*f.field);
    return nullptr;
}

void LangUtil::Init(rt::Record table) {
    for (const std::string& name : table.keys()) {
        if (std::string* f = field(name)) *f = table.get(name).toString();
        else rt::traceText("没有找到 " + name + " 变量属性");
        table.remove(name);
    }
}

std::string LangUtil::getString(std::string text, const std::optional<rt::Args>& params) {
    if (!params) return text;
    for (std::size_t i = 0; i < params->size(); ++i) {
        // Steps run in order, so with the text "{0}" and the parameters "{1}" and "x", step 0
        // gives "{1}" and step 1 turns that into "x".
        const rt::Value& p = (*params)[i];
        const std::string placeholder = "{" + std::to_string(i) + "}";
        // A value may contain its own placeholder, such as "{0}" for parameter 0. Searching on
        // from behind the inserted text keeps the loop below from replacing it forever.
        const std::string value = p.isNullish() ? std::string() : p.toString();
        // The inserted text is not searched again in this step.
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size()))
            text.replace(at, placeholder.size(), value);
    }
    return text;
}

} // namespace com::util
