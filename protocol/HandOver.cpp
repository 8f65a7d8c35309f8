#include "protocol/HandOver.h"

#include <malloc.h>

namespace zq2 {

// Many producers, one consumer (the UI thread): a linked list with a stub node.
struct HandOver::Queue : std::enable_shared_from_this<HandOver::Queue> {
    struct Node {
        std::function<void()> fn;
        std::atomic<Node*> next{nullptr};
    };

    explicit Queue(Platform& p) : platform(p), head(new Node), tail(head.load()) {}
    ~Queue() {
        while (tail) {
            Node* next = tail->next.load(std::memory_order_relaxed);
            delete tail;
            tail = next;
        }
    }

    void push(std::function<void()> fn) {
        auto* node = new Node;
        node->fn = std::move(fn);
        Node* prev = head.exchange(node, std::memory_order_acq_rel);
        prev->next.store(node, std::memory_order_release);
        if (!drainPosted.exchange(true, std::memory_order_acq_rel)) postDrain();
    }

    // The oldest item, or nothing when empty (UI thread only).
    std::function<void()> pop() {
        Node* next = tail->next.load(std::memory_order_acquire);
        if (!next) return nullptr;
        std::function<void()> fn = std::move(next->fn);
        delete tail;
        tail = next;  // the popped node becomes the stub
        return fn;
    }

    void postDrain() {
        std::weak_ptr<Queue> self = weak_from_this();
        platform.post([self] {
            if (auto q = self.lock()) q->drain();
        });
    }

    void drain() {
        drainPosted.store(false, std::memory_order_release);
        const std::int64_t start = platform.nowMs();
        while (std::function<void()> fn = pop()) {
            fn();
            ++sinceEmpty;
            if (platform.nowMs() - start >= kSliceMs) {
                // Input and painting go first; the rest in the next slice.
                if (!drainPosted.exchange(true, std::memory_order_acq_rel)) postDrain();
                return;
            }
        }
        // After a burst the heap holds its queued pieces freed: give it back.
        if (sinceEmpty > kBurstPieces) malloc_trim(0);
        sinceEmpty = 0;
    }

    static constexpr int kBurstPieces = 2000;
    int sinceEmpty = 0;  // pieces run since the queue was last empty

    Platform& platform;
    std::atomic<Node*> head;  // producers add here
    Node* tail;               // the consumer's stub
    std::atomic<bool> drainPosted{false};
};

HandOver::HandOver(Platform& platform) : queue_(std::make_shared<Queue>(platform)) {}

HandOver::~HandOver() = default;

void HandOver::post(std::function<void()> fn) {
    queue_->push(std::move(fn));
}

bool HandOver::waiting() const {
    return queue_->tail->next.load(std::memory_order_acquire) != nullptr;
}

}  // namespace zq2
