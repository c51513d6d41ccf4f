#pragma once
// Fixed texts and module records of the sample data.
#include <string>
#include <vector>

namespace localserver::content {

const std::string& terms();
const std::string& aboutInfo();

struct Link {
    int id;
    const char* description;
    const char* page;  // page name under app_Common/page/, or "" for none ("#")
};
const std::vector<Link>& aboutLinks();

struct Banner {
    int id;
    const char* description;
    const char* page;
    int showTime;
};
const std::vector<Banner>& banners();

struct App {
    int id;
    const char* name;
    const char* page;
};
const std::vector<App>& apps();
constexpr long long kAppsLastUpdate = 1433116800;

struct Faq {
    const char* question;
    long long questionAge;  // seconds before the seed; -1 = no date
    const char* reply;
    long long replyAge;
    const char* replier;
};
const std::vector<Faq>& faqs();
const std::vector<Faq>& mainUserQuestions();

// Every page the links, banners and apps open.
std::vector<std::string> pageNames();

} // namespace localserver::content
