"""The day's orders: saving from the intake window and the live board's list. Every module that reads or
changes orders goes through the one book in the shared state (req.state.orders, devlib.OrderBook)."""
import devlib


# ---- saving an order from the intake window ------------------------------------------------------------


# ---- the live board ------------------------------------------------------------------------------------


def register(registry):
    pass
