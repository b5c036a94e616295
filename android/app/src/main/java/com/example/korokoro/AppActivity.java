package com.example.korokoro;

import android.app.Activity;
import android.content.Intent;
import android.net.Uri;
import android.os.Bundle;

import androidx.core.content.FileProvider;

import java.io.File;

/** The app's activity: hosts the game's surface and opens links and the share sheet for it. */
public class AppActivity extends Activity {
    private static AppActivity current;

    static {
        System.loadLibrary("korokoro");
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        current = this;
    }

    @Override
    protected void onDestroy() {
        if (current == this) current = null;
        super.onDestroy();
    }

    /** Opens a web or store page; only http and https links leave the app. */
    public static void onOpenURL(final String url) {
        final AppActivity activity = current;
        if (activity == null || url == null) return;
        final Uri uri = Uri.parse(url);
        final String scheme = uri.getScheme();
        if (scheme == null || !(scheme.equalsIgnoreCase("http") || scheme.equalsIgnoreCase("https"))) return;
        activity.runOnUiThread(() -> activity.startActivity(new Intent(Intent.ACTION_VIEW, uri)));
    }

    /** Opens the share sheet with the text and the picture file. */
    public static void onOpenTweetDialog(final String text, final String imagePath) {
        final AppActivity activity = current;
        if (activity == null) return;
        activity.runOnUiThread(() -> {
            Intent share = new Intent(Intent.ACTION_SEND);
            share.putExtra(Intent.EXTRA_TEXT, text);
            share.setType("text/plain");
            File picture = imagePath == null ? null : new File(imagePath);
            if (picture != null && picture.isFile()) {
                Uri uri = FileProvider.getUriForFile(activity, activity.getPackageName() + ".files", picture);
                share.putExtra(Intent.EXTRA_STREAM, uri);
                share.setType("image/png");
                share.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
            }
            activity.startActivity(Intent.createChooser(share, null));
        });
    }
}
