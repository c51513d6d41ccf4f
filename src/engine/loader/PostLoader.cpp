#include "engine/loader/PostLoader.h"

#include "net/URLVariables.h"

namespace engine::loader {

namespace {
rt::URLRequest post(const std::string& url, rt::URLRequest::Data body, const char* contentType) {
    rt::URLRequest request(url);
    request.method = rt::URLRequestMethod::POST;
    request.data = std::move(body);
    if (contentType) request.contentType = contentType;
    return request;
}
} // namespace

PostLoader::PostLoader(Callback callback, std::string sign)
    : AnswerLoader(rt::URLLoaderDataFormat::BINARY, std::move(callback), std::move(sign)) {}

void PostLoader::postBytes(const Bytes& data, const std::string& url, double timeout) {
    start(post(url, rt::RequestBytes(data), "application/octet-stream"), timeout);
}

void PostLoader::postText(const std::string& data, const std::string& url, double timeout) {
    // Without a type of its own the body would go out labelled as a form.
    start(post(url, data, "text/plain; charset=UTF-8"), timeout);
}

void PostLoader::postForm(const rt::Record& data, const std::string& url, double timeout) {
    rt::URLVariables variables;
    for (const auto& [name, value] : data.entries()) variables.set(name, value.toString());
    start(post(url, variables, nullptr), timeout);
}

} // namespace engine::loader
