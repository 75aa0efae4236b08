#include "tools/contentc/contentc_fields.h"

#include "tools/contentc/contentc.h"

namespace contentc {

int lineOf(const toml::node& n) { return static_cast<int>(n.source().begin.line); }

int Labels::find(const std::string& s) const {
    int found = -1;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty() || names[i] != s) continue;
        if (found != -1) return -2;  // ambiguous
        found = static_cast<int>(i);
    }
    return found;
}

Fields::Fields(const toml::table& t, const std::string& file, const std::string& what,
               Diagnostics& d)
    : table_(t), file_(file), what_(what), diag_(d), line_(lineOf(t)) {}

bool Fields::has(const char* key) const { return table_.contains(key); }

void Fields::failAt(const char* key, const std::string& reason) {
    const toml::node* n = table_.get(key);
    diag_.report(file_, n ? lineOf(*n) : line_, what_ + ": '" + key + "' " + reason);
}

const toml::node* Fields::get(const char* key) {
    used_.insert(key);
    return table_.get(key);
}

int64_t Fields::integer(const char* key, int64_t def, int64_t lo, int64_t hi) {
    const toml::node* n = get(key);
    if (!n) return def;
    std::optional<int64_t> v = n->value_exact<int64_t>();
    if (!v) {
        failAt(key, "must be an integer");
        return def;
    }
    if (*v < lo || *v > hi) {
        failAt(key, "is " + std::to_string(*v) + ", outside " + std::to_string(lo) + ".." +
                        std::to_string(hi));
        return def;
    }
    return *v;
}

bool Fields::boolean(const char* key, bool def) {
    const toml::node* n = get(key);
    if (!n) return def;
    std::optional<bool> v = n->value_exact<bool>();
    if (!v) {
        failAt(key, "must be true or false");
        return def;
    }
    return *v;
}

double Fields::number(const char* key, double def, double lo, double hi) {
    const toml::node* n = get(key);
    if (!n) return def;
    std::optional<double> v = n->value<double>();
    if (!v) {
        failAt(key, "must be a number");
        return def;
    }
    if (*v < lo || *v > hi) {
        failAt(key, "is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        return def;
    }
    return *v;
}

namespace {
std::string checkedText(Fields& f, const char* key, const std::string& utf8, int width) {
    std::string cp;
    if (!toCp932(utf8, cp)) {
        f.failAt(key, "holds a character that cp932 cannot store: \"" + utf8 + "\"");
        return "";
    }
    if (static_cast<int>(cp.size()) > width - 1) {
        f.failAt(key, "\"" + utf8 + "\" is " + std::to_string(cp.size()) +
                          " bytes in cp932, the field holds " + std::to_string(width - 1));
        return "";
    }
    if (cp.find('\0') != std::string::npos) {
        f.failAt(key, "holds a zero byte");
        return "";
    }
    return cp;
}
}  // namespace

std::string Fields::text(const char* key, int width, bool required) {
    const toml::node* n = get(key);
    if (!n) {
        if (required) fail(std::string("'") + key + "' is missing");
        return "";
    }
    std::optional<std::string> v = n->value_exact<std::string>();
    if (!v) {
        failAt(key, "must be a string");
        return "";
    }
    return checkedText(*this, key, *v, width);
}

std::vector<std::string> Fields::texts(const char* key, int maxLines, int width) {
    std::vector<std::string> out;
    const toml::node* n = get(key);
    if (!n) return out;
    const toml::array* a = n->as_array();
    if (!a) {
        failAt(key, "must be an array of strings");
        return out;
    }
    if (static_cast<int>(a->size()) > maxLines) {
        failAt(key, "has " + std::to_string(a->size()) + " lines, at most " +
                        std::to_string(maxLines));
        return out;
    }
    for (const toml::node& e : *a) {
        std::optional<std::string> v = e.value_exact<std::string>();
        if (!v) {
            failAt(key, "must be an array of strings");
            return {};
        }
        out.push_back(checkedText(*this, key, *v, width));
    }
    return out;
}

std::vector<int64_t> Fields::ints(const char* key, int maxCount, bool exact, int64_t lo,
                                  int64_t hi) {
    std::vector<int64_t> out;
    const toml::node* n = get(key);
    if (!n) return out;
    const toml::array* a = n->as_array();
    if (!a) {
        failAt(key, "must be an array of integers");
        return out;
    }
    if (static_cast<int>(a->size()) > maxCount || (exact && static_cast<int>(a->size()) != maxCount)) {
        failAt(key, "has " + std::to_string(a->size()) + " entries, " +
                        (exact ? "needs " : "at most ") + std::to_string(maxCount));
        return out;
    }
    for (const toml::node& e : *a) {
        std::optional<int64_t> v = e.value_exact<int64_t>();
        if (!v) {
            failAt(key, "must be an array of integers");
            return {};
        }
        if (*v < lo || *v > hi) {
            failAt(key, "holds " + std::to_string(*v) + ", outside " + std::to_string(lo) + ".." +
                            std::to_string(hi));
            return {};
        }
        out.push_back(*v);
    }
    return out;
}

std::vector<std::vector<int64_t>> Fields::intLists(const char* key, int maxLists, int maxCount,
                                                   int64_t lo, int64_t hi) {
    std::vector<std::vector<int64_t>> out;
    const toml::node* n = get(key);
    if (!n) return out;
    const toml::array* a = n->as_array();
    if (!a || static_cast<int>(a->size()) > maxLists) {
        failAt(key, "must be an array of at most " + std::to_string(maxLists) + " integer lists");
        return out;
    }
    for (const toml::node& e : *a) {
        const toml::array* inner = e.as_array();
        if (!inner || static_cast<int>(inner->size()) > maxCount) {
            failAt(key, "lists hold at most " + std::to_string(maxCount) + " integers");
            return {};
        }
        std::vector<int64_t> list;
        for (const toml::node& x : *inner) {
            std::optional<int64_t> v = x.value_exact<int64_t>();
            if (!v || *v < lo || *v > hi) {
                failAt(key, "holds a value that is not an integer in " + std::to_string(lo) +
                                ".." + std::to_string(hi));
                return {};
            }
            list.push_back(*v);
        }
        out.push_back(list);
    }
    return out;
}

int Fields::choice(const char* key, const Labels& labels, int def) {
    const toml::node* n = get(key);
    if (!n) return def;
    std::optional<std::string> v = n->value_exact<std::string>();
    if (!v) {
        failAt(key, "must be a string");
        return def;
    }
    int i = labels.find(*v);
    if (i < 0) {
        std::string all;
        for (const std::string& s : labels.names)
            if (!s.empty()) all += (all.empty() ? "" : ", ") + s;
        failAt(key, "\"" + *v + "\" is not one of " + all);
        return def;
    }
    return i;
}

namespace {
// A label or a decimal number naming an index.
int resolve(const Labels& labels, const std::string& s) {
    if (!s.empty() && s.find_first_not_of("0123456789") == std::string::npos && s.size() < 6) {
        int v = std::stoi(s);
        return v < static_cast<int>(labels.names.size()) ? v : -1;
    }
    return labels.find(s);
}
}  // namespace

std::vector<std::pair<int, int64_t>> Fields::named(const char* key, const Labels& labels,
                                                   int64_t lo, int64_t hi) {
    std::vector<std::pair<int, int64_t>> out;
    const toml::node* n = get(key);
    if (!n) return out;
    const toml::table* t = n->as_table();
    if (!t) {
        failAt(key, "must be a table such as { \"力\" = 1 }");
        return out;
    }
    for (const auto& [k, v] : *t) {
        std::string name(k.str());
        int i = resolve(labels, name);
        if (i == -2) {
            failAt(key, "name \"" + name + "\" is ambiguous; use its number");
            continue;
        }
        if (i < 0) {
            failAt(key, "has an unknown name \"" + name + "\"");
            continue;
        }
        std::optional<int64_t> x = v.value_exact<int64_t>();
        if (!x || *x < lo || *x > hi) {
            failAt(key, "value of \"" + name + "\" must be an integer in " + std::to_string(lo) +
                            ".." + std::to_string(hi));
            continue;
        }
        out.emplace_back(i, *x);
    }
    return out;
}

std::vector<Fields::Pair> Fields::namedPairs(const char* key, const Labels& labels, int64_t lo,
                                             int64_t hi) {
    std::vector<Pair> out;
    const toml::node* n = get(key);
    if (!n) return out;
    const toml::table* t = n->as_table();
    if (!t) {
        failAt(key, "must be a table such as { \"強打\" = [1, 9] }");
        return out;
    }
    for (const auto& [k, v] : *t) {
        std::string name(k.str());
        int i = resolve(labels, name);
        if (i == -2) {
            failAt(key, "name \"" + name + "\" is ambiguous; use its number");
            continue;
        }
        if (i < 0) {
            failAt(key, "has an unknown name \"" + name + "\"");
            continue;
        }
        const toml::array* a = v.as_array();
        std::optional<int64_t> x, y;
        if (a && a->size() == 2) {
            x = (*a)[0].value_exact<int64_t>();
            y = (*a)[1].value_exact<int64_t>();
        }
        if (!x || !y || *x < lo || *x > hi || *y < lo || *y > hi) {
            failAt(key, "value of \"" + name + "\" must be two integers in " + std::to_string(lo) +
                            ".." + std::to_string(hi));
            continue;
        }
        out.push_back({i, *x, *y});
    }
    return out;
}

std::vector<int> Fields::refs(const char* key, const Labels& labels, int maxCount) {
    std::vector<int> out;
    const toml::node* n = get(key);
    if (!n) return out;
    const toml::array* a = n->as_array();
    if (!a || static_cast<int>(a->size()) > maxCount) {
        failAt(key, "must be an array of at most " + std::to_string(maxCount) + " entries");
        return out;
    }
    for (const toml::node& e : *a) {
        int i = -1;
        if (std::optional<int64_t> v = e.value_exact<int64_t>()) {
            i = (*v >= 0 && *v < static_cast<int64_t>(labels.names.size()) &&
                 !labels.names[*v].empty())
                    ? static_cast<int>(*v)
                    : -1;
            if (i < 0) failAt(key, "refers to " + std::to_string(*v) + ", which does not exist");
        } else if (std::optional<std::string> s = e.value_exact<std::string>()) {
            i = labels.find(*s);
            if (i == -2) failAt(key, "name \"" + *s + "\" is ambiguous; use its number");
            if (i == -1) failAt(key, "refers to \"" + *s + "\", which does not exist");
        } else {
            failAt(key, "entries must be numbers or names");
        }
        if (i >= 0) out.push_back(i);
    }
    return out;
}

void Fields::finish() {
    for (const auto& [k, v] : table_) {
        std::string key(k.str());
        if (!used_.count(key))
            diag_.report(file_, lineOf(v), what_ + ": unknown key '" + key + "'");
    }
}

}  // namespace contentc
