/*
 * Finds a text in two steps: the device language picks a table, then the key picks the entry. The
 * tables are built on first use and not changed afterwards.
 */
#include "engine/asset/EngineTexts.h"

#include <map>
#include <utility>
#include <vector>

#include "device/Capabilities.h"

namespace engine::asset {

namespace {

using Table = std::map<std::string, std::string>;

const Table& chinese() {
    static const Table t{
        {"to_save", "要保存作品吗？"},  {"save", "保存"},
        {"cancel", "取消"},             {"pencil_no_thick", "铅笔没有粗细度"},
        {"ok", "确定"},                 {"trade_nosuprote", "交易不支持"},
        {"trade_price_fail", "获取价格失败"}, {"trade_no_select", "请选择一个"},
        {"glod", "金币"},
        {"replay_load_fail", "回放加载失败"}, {"replay_bad_data", "回放文件已损坏"},
    };
    return t;
}

const Table& tableFor(const std::string& code) {
    // Every language's table holds the Chinese texts; the tables stay apart so one can change alone.
    static const std::map<std::string, Table> tables = [] {
        std::map<std::string, Table> m;
        for (const char* c : {"en", "fr", "ja", "ko", "zh-CN", "es", "zh-TW"}) m[c] = chinese();
        return m;
    }();
    // Codes must match whole, so "de" or a bare "zh" gets the "en" table; at() finds that one
    // because "en" is in the list above.
    auto it = tables.find(code);
    return it != tables.end() ? it->second : tables.at("en");
}

} // namespace

// The result is a copy of the entry: "ok" gives 确定, an unlisted key gives no value.
std::optional<std::string> EngineTexts::getText(const std::string& key) {
    const Table& t = tableFor(rt::Capabilities::language());
    auto it = t.find(key);
    if (it == t.end()) return std::nullopt;
    return it->second;
}

} // namespace engine::asset
