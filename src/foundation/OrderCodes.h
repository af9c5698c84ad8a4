#pragma once
// The codes an order carries, by name. Several kinds of code share the same
// digits ("1001" is an accepted order, a delivery order, a cash payment and
// an order path): each kind has its own namespace, so that a reader can tell
// which one a comparison means. The values are the server's texts and are
// compared with QString as they are.
#include <QLatin1String>

// An order's state (its ORD_ST_CD, and the state a change asks for).
namespace OrderState {
inline constexpr QLatin1String Accepted{"1001"};            // 접수
inline constexpr QLatin1String Waiting{"1002"};             // 대기
inline constexpr QLatin1String WaitingReleased{"1003"};     // 대기해제
inline constexpr QLatin1String Reserved{"1004"};            // 예약
inline constexpr QLatin1String ReservationReleased{"1005"}; // 예약해제
inline constexpr QLatin1String Reaccepted{"1006"};          // 재접수
inline constexpr QLatin1String WaitingShown{"1007"};        // 대기 (shown as waiting)
inline constexpr QLatin1String Requested{"2001"};           // 요청
inline constexpr QLatin1String RequestedCounted{"2002"};    // 요청 (counted with 2001)
inline constexpr QLatin1String Assigned{"3001"};            // 배차
inline constexpr QLatin1String AssignmentCancelled{"3002"}; // 배차취소
inline constexpr QLatin1String PickedUp{"3003"};            // 출발
inline constexpr QLatin1String PickUpCancelled{"3004"};     // 출발취소
inline constexpr QLatin1String GoodsCompleted{"3005"};      // 상품완료
inline constexpr QLatin1String Completed{"4001"};           // 완료
inline constexpr QLatin1String Cancelled{"4002"};           // 취소
inline constexpr QLatin1String Inquiry{"4003"};             // 문의
inline constexpr QLatin1String Refused{"4004"};             // 주문거절
inline constexpr QLatin1String Modified{"5001"};            // 주문수정
} // namespace OrderState

// An order's kind (its TYPE_CD).
namespace OrderKind {
inline constexpr QLatin1String Delivery{"1001"};
inline constexpr QLatin1String Takeout{"1002"};
// An order of a store whose SHOP_TYPE is not "1".
inline constexpr QLatin1String OtherShop{"1003"};
} // namespace OrderKind

// How an order is paid (PAY_TYPE_CD, code group O7).
namespace PayKind {
inline constexpr QLatin1String Cash{"1001"};
inline constexpr QLatin1String Card{"1002"};
} // namespace PayKind

// A code's digits as a number: func_CodeNumber(OrderState::Cancelled) is 4002.
// Worked out at compile time, so that it serves as a case label.
constexpr int func_CodeNumber(QLatin1String Code)
{
    int number = 0;
    for (const char digit : Code)
        number = number * 10 + (digit - '0');
    return number;
}

// An order's state as a number, where a state is held as an int (counted
// by number, a menu item's Tag, a request's argument); the same states as
// OrderState.
namespace OrderStateNumber {
inline constexpr int Accepted = func_CodeNumber(OrderState::Accepted);
inline constexpr int Waiting = func_CodeNumber(OrderState::Waiting);
inline constexpr int WaitingReleased = func_CodeNumber(OrderState::WaitingReleased);
inline constexpr int Reserved = func_CodeNumber(OrderState::Reserved);
inline constexpr int ReservationReleased = func_CodeNumber(OrderState::ReservationReleased);
inline constexpr int Reaccepted = func_CodeNumber(OrderState::Reaccepted);
inline constexpr int WaitingShown = func_CodeNumber(OrderState::WaitingShown);
inline constexpr int Requested = func_CodeNumber(OrderState::Requested);
inline constexpr int RequestedCounted = func_CodeNumber(OrderState::RequestedCounted);
inline constexpr int Assigned = func_CodeNumber(OrderState::Assigned);
inline constexpr int AssignmentCancelled = func_CodeNumber(OrderState::AssignmentCancelled);
inline constexpr int PickedUp = func_CodeNumber(OrderState::PickedUp);
inline constexpr int PickUpCancelled = func_CodeNumber(OrderState::PickUpCancelled);
inline constexpr int GoodsCompleted = func_CodeNumber(OrderState::GoodsCompleted);
inline constexpr int Completed = func_CodeNumber(OrderState::Completed);
inline constexpr int Cancelled = func_CodeNumber(OrderState::Cancelled);
inline constexpr int Inquiry = func_CodeNumber(OrderState::Inquiry);
inline constexpr int Refused = func_CodeNumber(OrderState::Refused);
inline constexpr int Modified = func_CodeNumber(OrderState::Modified);
} // namespace OrderStateNumber

// The path an order came by (its ORD_PATH_CD, code group O3), where a path
// changes how the board and the confirm popup treat the order.
namespace OrderPath {
// Refused by itself five minutes after its intake when the store does not confirm it.
inline constexpr QLatin1String DeliveryOrder{"1001"};
// Refused by itself ten minutes after its intake when the store does not confirm it.
inline constexpr QLatin1String PartnerOrder{"1014"};
// Waits for the store to give its arrival time; unconfirmed on the board until then.
inline constexpr QLatin1String StoreOrder{"1016"};
// Taken in the delivery app: a printer set so (BM_NO_PRT) prints no receipt of it.
inline constexpr QLatin1String DeliveryApp{"1004"};
} // namespace OrderPath

// The kind of a transfer of money between accounts (the pay transfers of the
// settlement screen and of an intake tab).
namespace TransferKind {
inline constexpr QLatin1String PayTransfer{"1005"};
} // namespace TransferKind

// The kind of a message (MSG_TYPE_CD): the one the board sends about an
// order, which waits for its confirmation in the inbox.
namespace MessageKind {
inline constexpr QLatin1String AboutAnOrder{"4001"};
} // namespace MessageKind
