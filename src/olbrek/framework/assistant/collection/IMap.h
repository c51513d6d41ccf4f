#pragma once
// A map from any key to any value. Keys are objects, functions, numbers or texts: objects and
// functions match only themselves, numbers by value, texts by their characters.
#include "core/Value.h"
#include "olbrek/framework/assistant/collection/IClear.h"

namespace olbrek::framework::assistant::collection {

class IMap : public IClear {
public:
    // The number of keys.
    virtual int size() const = 0;
    // A new list of the keys in insertion order; changing it leaves the map alone.
    virtual rt::Array keys() const = 0;
    // A new list of the values, in key order.
    virtual rt::Array values() const = 0;
    virtual bool isEmpty() const = 0;
    // The stored value, or null for a missing key (a stored null reads the same).
    virtual rt::Value find(const rt::Value& key) const = 0;
    // Stores value under key (a key already present keeps its place) and returns value.
    virtual rt::Value add(const rt::Value& key, const rt::Value& value) = 0;
    // Removes the entry and returns its value (not cleared), or null for a missing key.
    virtual rt::Value remove(const rt::Value& key) = 0;
    // Whether a stored value loosely equals value (1 equals "1").
    virtual bool hasValue(const rt::Value& value) const = 0;
    virtual bool hasKey(const rt::Value& key) const = 0;
    // Adds every entry of another map, in its key order.
    virtual void addMap(const IMap& map) = 0;
    // Adds every field of a plain table, in its own order.
    virtual void addDictionary(const rt::Record& dic) = 0;
};

} // namespace olbrek::framework::assistant::collection
