/*
 * Keeps each entry in a hash table for lookup and its key in a separate list for order. The two
 * must change together: add appends a key only when the table reports it as new, and remove erases
 * from both. Lookup is by hash, while remove and hasValue also walk linearly.
 */
#include "olbrek/framework/assistant/collection/HashMap.h"

#include <algorithm>
#include <functional>
#include <string>

namespace olbrek::framework::assistant::collection {

RT_DEFINE_CLASS(HashMap, "olbrek.framework.assistant.collection::HashMap", rt::Object)

HashMap::~HashMap() = default;

// Keys that KeyEqual calls equal must hash alike, or lookups would miss them. Mixing in the type
// separates keys such as 1 and true. Arrays and records go by identity, so two arrays with equal
// contents are two keys.
std::size_t HashMap::KeyHash::operator()(const rt::Value& key) const {
    using T = rt::Value::Type;
    auto mix = [](std::size_t a, std::size_t b) { return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2)); };
    const auto kind = std::size_t(key.type());
    switch (key.type()) {
    case T::Undefined:
    case T::Null: return kind;
    case T::Boolean: return mix(kind, key.asBool() ? 1 : 0);
    case T::Number: {
        double n = key.asNumber();
        if (n == 0) n = 0; // -0 and 0 are one key
        return mix(kind, std::hash<double>{}(n));
    }
    case T::String: return mix(kind, std::hash<std::string>{}(key.asString()));
    case T::Array: return mix(kind, std::hash<const void*>{}(key.asArray().identity()));
    case T::Object: return mix(kind, std::hash<const void*>{}(key.asRecord().identity()));
    case T::Function: {
        // Bound functions equal each other by owner and name, so hash those.
        const rt::Function f = key.asFunction();
        if (f.owner()) return mix(mix(kind, std::hash<const void*>{}(f.owner())), std::hash<std::string>{}(f.name()));
        return mix(kind, std::hash<const void*>{}(f.identity()));
    }
    case T::Class: return mix(kind, std::hash<const void*>{}(key.asClass()));
    case T::Reference: return mix(kind, std::hash<const void*>{}(key.asObjectOrNull().get()));
    }
    return kind;
}

rt::Array HashMap::keys() const { return rt::Array(keys_); }

rt::Array HashMap::values() const {
    rt::Array out;
    for (const auto& k : keys_) out.push(table_.at(k));
    return out;
}

rt::Value HashMap::find(const rt::Value& key) const {
    auto it = table_.find(key);
    return it == table_.end() ? rt::Value::null() : it->second;
}

rt::Value HashMap::add(const rt::Value& key, const rt::Value& value) {
    // Adding a, b and then a again replaces a's value and leaves the order a, b.
    auto [it, fresh] = table_.insert_or_assign(key, value);
    if (fresh) keys_.push_back(key);
    return value;
}

rt::Value HashMap::remove(const rt::Value& key) {
    auto it = table_.find(key);
    if (it == table_.end()) return rt::Value::null();
    // Copied out because erasing the entry invalidates the iterator.
    rt::Value old = it->second;
    table_.erase(it);
    auto pos = std::find_if(keys_.begin(), keys_.end(), [&](const rt::Value& k) { return KeyEqual{}(k, key); });
    if (pos != keys_.end()) keys_.erase(pos);
    return old;
}

bool HashMap::hasValue(const rt::Value& value) const {
    for (const auto& [k, v] : table_)
        if (v.looseEquals(value)) return true;
    return false;
}

bool HashMap::hasKey(const rt::Value& key) const { return table_.count(key) != 0; }

void HashMap::addMap(const IMap& map) {
    // keys() returns a new list, so adding a map to itself does not change the list being walked.
    for (const auto& k : map.keys()) add(k, map.find(k));
}

void HashMap::addDictionary(const rt::Record& dic) {
    for (const auto& [k, v] : dic.entries()) add(rt::Value(k), v);
}

void HashMap::clear() {
    // A map reached again through its own values is already being emptied.
    if (clearing_) return;
    clearing_ = true;
    // Resets the flag on every way out, including an exception from a value's own clear().
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{clearing_};
    // A value's clear() may call back and change this map, so the walk uses a copy of the keys and
    // looks each one up again.
    const std::vector<rt::Value> order = keys_;
    for (const auto& k : order) {
        auto it = table_.find(k);
        if (it == table_.end()) continue;
        const rt::Value value = it->second;
        if (auto obj = value.asObjectOrNull())
            if (auto* c = dynamic_cast<IClear*>(obj.get())) c->clear();
        // Erased by key, since the iterator may have gone stale during the nested clear().
        table_.erase(k);
    }
    // Also drops entries that were added while the values were being cleared.
    keys_.clear();
    table_.clear();
}

rt::Value HashMap::getAt(int index) const {
    if (index < 0 || index >= int(keys_.size())) return rt::Value::null();
    return find(keys_[std::size_t(index)]);
}

std::shared_ptr<HashMap> HashMap::clone() const {
    auto copy = std::make_shared<HashMap>();
    for (const auto& [k, v] : table_) copy->add(k, v);
    return copy;
}

} // namespace olbrek::framework::assistant::collection
