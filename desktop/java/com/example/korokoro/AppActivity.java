package com.example.korokoro;

import java.io.File;
import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;

/**
 * The desktop's stand-in for the phone activity. The game's native bridge calls the two static
 * methods from its main thread; both return at once.
 */
public final class AppActivity {
  // UTF-8 whatever the locale says, so the share text reaches the terminal intact.
  private static final PrintStream OUT =
      new PrintStream(new FileOutputStream(FileDescriptor.out), true, StandardCharsets.UTF_8);
  // The program that opens links; a property so a test run can point it somewhere harmless.
  private static final String OPENER = System.getProperty("korokoro.opener", "xdg-open");

  private AppActivity() {}

  /** Opens web links in the desktop's browser; any other kind of link is refused. */
  public static void onOpenURL(String url) {
    if (!isOpenableUrl(url)) {
      OUT.println("refused: " + printable(url));
      return;
    }
    String target = toAsciiUrl(url);
    try {
      // Started directly, never through a shell: the link is one argument and nothing more.
      new ProcessBuilder(OPENER, target)
          .redirectOutput(ProcessBuilder.Redirect.INHERIT)
          .redirectError(ProcessBuilder.Redirect.INHERIT)
          .start();
      OUT.println("opening: " + target);
    } catch (IOException | SecurityException e) {
      OUT.println("cannot open " + target + ": " + OPENER + " could not be started (" + e.getMessage() + ")");
    }
  }

  /** The desktop has no tweet composer: shows what would be shared. */
  public static void onOpenTweetDialog(String text, String imagePath) {
    OUT.println("tweet text:");
    OUT.println(text);
    boolean present = imagePath != null && new File(imagePath).isFile();
    OUT.println("tweet picture: " + imagePath + (present ? "" : " (missing)"));
  }

  /** An http or https link with a host, and no control characters. */
  public static boolean isOpenableUrl(String url) {
    if (url == null) return false;
    int rest;
    if (url.regionMatches(true, 0, "http://", 0, 7)) {
      rest = 7;
    } else if (url.regionMatches(true, 0, "https://", 0, 8)) {
      rest = 8;
    } else {
      return false;
    }
    if (rest == url.length() || "/?#".indexOf(url.charAt(rest)) >= 0) return false;  // no host
    for (int i = 0; i < url.length(); ++i) {
      char c = url.charAt(i);
      if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
  }

  /**
   * Percent-encodes spaces and non-ASCII characters as UTF-8, the way browsers do, so the link
   * reaches the opener unchanged whatever encoding the locale gives its arguments.
   */
  public static String toAsciiUrl(String url) {
    StringBuilder out = new StringBuilder(url.length());
    for (int i = 0; i < url.length(); ) {
      int cp = url.codePointAt(i);
      int next = i + Character.charCount(cp);
      if (cp > 0x20 && cp < 0x7f) {
        out.append((char) cp);
      } else {
        for (byte b : url.substring(i, next).getBytes(StandardCharsets.UTF_8)) {
          out.append('%').append(Character.toUpperCase(Character.forDigit((b >> 4) & 0xf, 16)))
              .append(Character.toUpperCase(Character.forDigit(b & 0xf, 16)));
        }
      }
      i = next;
    }
    return out.toString();
  }

  // Control characters shown as escapes, so a refused link cannot forge further output lines.
  private static String printable(String text) {
    if (text == null) return "(null)";
    StringBuilder out = new StringBuilder(text.length());
    for (int i = 0; i < text.length(); ++i) {
      char c = text.charAt(i);
      if (c < 0x20 || c == 0x7f) {
        out.append(String.format("\\u%04x", (int) c));
      } else {
        out.append(c);
      }
    }
    return out.toString();
  }
}
