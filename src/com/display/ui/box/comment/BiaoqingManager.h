#pragma once
// Keeps the older comment box's emoji pictures up to date and loads them into GameVO.emojiArry.
// Asks the property service for a newer package (GET address + "act=update_emoji&update=N&app_id=210"),
// unpacks a checked package into com.tavrin/emoji/biaoqing/ of the application folder, then loads
// every picture the local list names. Sends MyEvent::EMOJI_COMPLETE on itself, once per loadID.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/display/ui/box/comment/BiaoqingPackage.h"
#include "core/EventDispatcher.h"
#include "fs/FileStream.h"
#include "net/Loader.h"
#include "net/URLLoader.h"
#include "runtime/DecodeImage.h"

namespace com::display::ui::box::comment {

class BiaoqingManager : public rt::EventDispatcher {
    RT_CLASS(BiaoqingManager)
public:
    static constexpr const char* LIST_MISSING = "emoji_config.xml文件丢失，请重新安装客户端";
    static constexpr const char* UPDATING = "更新新表情";
    static constexpr const char* REFUSED = "表情包被拒绝: ";
    static constexpr const char* NOT_UNDER_SERVER = "地址不在服务器下";

    static BiaoqingManager& I();
    BiaoqingManager();
    ~BiaoqingManager() override;

    void loadID(const std::string& address);
    bool isComplete = false;

    // ---- State, for hosts and tests -------------------------------------------------------------
    const std::string& requestAddress() const { return requestAddress_; }
    const std::string& packageAddress() const { return packageAddress_; }
    int writeCount() const { return writeCount_; }
    // Whether an address lies under the server root: same scheme, host and port, path below.
    static bool underServerRoot(const std::string& url, const std::string& root);

private:
    struct Item {
        int id;
        std::string src;
    };
    // The local list's entries, or nothing (after the toast) when it cannot be read.
    bool readList(std::vector<Item>* items);
    void onCheck(rt::Event& event);
    void onCheckFailed(rt::Event& event);
    void onPackage(rt::Event& event);
    void onPackageProgress(rt::Event& event);
    void onPackageFailed(rt::Event& event);
    void refuse(const std::string& reason);
    void unpack(std::vector<uint8_t> archive);
    void onVerified(std::size_t index, const rt::DecodedImage& image);
    void write(const std::vector<BiaoqingPackage::Entry>& entries);
    void writeDone(rt::Event& event);
    void loadLocal();
    void loadNext();
    void onPicture(rt::Event& event);
    void onPictureFailed(rt::Event& event);
    void finish();
    void dropLoaders();

    std::string requestAddress_;
    std::string packageAddress_;
    std::shared_ptr<rt::URLLoader> check_;
    std::shared_ptr<rt::URLLoader> package_;
    // The package's pictures while they are decoded off the frame, before anything is written.
    std::vector<BiaoqingPackage::Entry> verifying_;
    std::vector<rt::DecodeJob> decodes_;
    std::size_t verifyLeft_ = 0;
    std::string verifyProblem_;
    std::vector<std::shared_ptr<rt::FileStream>> writes_;
    int writeCount_ = 0;
    std::vector<Item> entries_;
    std::size_t next_ = 0;
    Item current_{0, {}};
    std::shared_ptr<rt::Loader> picture_;
    bool completeSent_ = false;
};

} // namespace com::display::ui::box::comment
