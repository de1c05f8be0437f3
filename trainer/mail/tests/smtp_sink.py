"""A local mail server for the mail tests: aiosmtpd on 127.0.0.1 with AUTH LOGIN allowed
without TLS for one account. Every message received is written to OUT_DIR as N.eml (the
message bytes as received after DATA, dot-unstuffed), N.env (MAIL FROM, then one RCPT TO a
line) and N.json (how Python's email package parses it). Prints "READY <port>" once up and
runs until it is terminated or its standard input closes.

usage: smtp_sink.py OUT_DIR USER PASSWORD [PORT]   (without PORT a free one is chosen)
"""
import json
import logging
import os
import socket
import sys
from email import policy
from email.parser import BytesParser

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Sink:
    def __init__(self, out_dir):
        self.out_dir = out_dir
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.out_dir, str(self.count))
        content = envelope.original_content or envelope.content
        with open(base + ".eml", "wb") as f:
            f.write(content)
        with open(base + ".env", "w", encoding="utf-8") as f:
            f.write(envelope.mail_from + "\n")
            for rcpt in envelope.rcpt_tos:
                f.write(rcpt + "\n")
        with open(base + ".json", "w", encoding="utf-8") as f:
            json.dump(describe(content), f)
        return "250 Message accepted for delivery"


def text(value):
    return None if value is None else str(value)


def describe(content):
    msg = BytesParser(policy=policy.compat32).parsebytes(content)
    parts = []
    if msg.is_multipart():
        for part in msg.get_payload():
            payload = part.get_payload(decode=True) or b""
            parts.append({
                "type": part.get_content_type(),
                "filename": part.get_filename(),
                "size": len(payload),
                "hex": payload.hex(),
                "defects": len(part.defects),
            })
    return {
        "multipart": msg.is_multipart(),
        "type": msg.get_content_type(),
        "boundary": msg.get_boundary(),
        "defects": len(msg.defects),
        "parts": parts,
        "to": text(msg.get("To")),
        "bcc": text(msg.get("Bcc")),
    }


def main():
    # aiosmtpd logs a warning about its own use of a deprecated field on every login.
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    out_dir, user, password = sys.argv[1], sys.argv[2].encode(), sys.argv[3].encode()

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (mechanism == "LOGIN" and isinstance(auth_data, LoginPassword)
              and auth_data.login == user and auth_data.password == password)
        return AuthResult(success=ok, handled=False)

    if len(sys.argv) > 4:
        port = int(sys.argv[4])
    else:
        probe = socket.socket()
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
        probe.close()
    os.makedirs(out_dir, exist_ok=True)
    controller = Controller(Sink(out_dir), hostname="127.0.0.1", port=port,
                            authenticator=authenticator, auth_require_tls=False)
    controller.start()
    print("READY", port, flush=True)
    try:
        sys.stdin.read()
    except KeyboardInterrupt:
        pass
    controller.stop()


if __name__ == "__main__":
    main()
